// The hover image (state pictures, mouse-over, push and tab styles), the centred edit, the paint panel and
// the ellipsis label.
#include "controls/TCenterEdit.h"
#include "controls/TEllipsisLabel.h"
#include "controls/TPaintPanel.h"
#include "controls/TVelaImage.h"
#include "core/Components.h"
#include "tests/gui/support/ControlsTestKit.h"

#include <QEnterEvent>
#include <QPainter>
#include <QtTest>

namespace {
// Every state picture is 20×10 and one solid colour, so a single pixel tells which one is shown.
QImage Solid(QColor colour) {
    return SolidImage({20, 10}, colour);
}

// The colour for each state picture 0 to 3. The default set of pictures leaves out 2, so its
// colour is never seen here.
const QColor kState[4] = {Qt::red, Qt::green, Qt::blue, Qt::gray};

// A picture control for each of the state pictures 0, 1 and 3 (or fewer), under `parent`.
void GiveStatePictures(TVelaImage* image, QWidget* parent, QList<int> states = {0, 1, 3}) {
    image->SetImageSource(TVelaImage::SourceImages);
    for (int i : states) {
        auto* picture = new TImage(parent);
        picture->SetPicture(Solid(kState[i]));
        picture->hide();
        image->SetImage(i, picture);
    }
}

// Reads the top-left pixel of the current picture, which is enough to tell the solid state
// pictures apart.
QColor Shown(const TVelaImage* image) {
    return image->Picture().pixelColor(0, 0);
}

// The enter event is sent straight to the control, so hover does not depend on where the real
// cursor is. Local, window and screen positions are all (5,5).
void Enter(TVelaImage* image) {
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(image, &event);
}

void Leave(TVelaImage* image) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(image, &event);
}

// Left and right edge of the dark pixels of `shot`.
QPair<int, int> InkSpan(const QImage& shot) {
    int first = shot.width(), last = -1;
    for (int y = 3; y < shot.height() - 3; ++y)
        for (int x = 3; x < shot.width() - 3; ++x)
            if (qGray(shot.pixel(x, y)) < 100) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}
} // namespace

class TestControlsSmall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void hoverShowsPictureOne();
    void hoverWithoutPictureOneChangesNothing();
    void disablingShowsPictureThreeIfThereIsOne();
    void pushButtonStyle();
    void tabGroupsByTagUnderTheGrandparent();
    void imageListSource();
    void loadedShowsTheCurrentIndex();
    void centerEditCentresItsText_data();
    void centerEditCentresItsText();
    void paintPanelOwnerPaints();
    void ellipsisLabel_data();
    void ellipsisLabel();
};

// A fixed 12 px font keeps the text widths in the centring and ellipsis checks the same on every
// run.
void TestControlsSmall::initTestCase() {
    QFont font("Liberation Sans");
    font.setPixelSize(12);
    QApplication::setFont(font);
}

// With the mouse-over effect on, entering shows picture 1 and sets ImageIndex 1, and leaving goes
// back to 0. MouseEnter passes the control itself as its argument. Disabled, the control shows
// picture 3 and ignores an enter. Enabled again with the mouse still inside, it returns to picture
// 1.
void TestControlsSmall::hoverShowsPictureOne() {
    QWidget form;
    auto* image = new TVelaImage(&form);
    GiveStatePictures(image, &form);
    image->SetMouseOverEffect(true);
    QSignalSpy entered(image, &TVelaImage::MouseEnter);
    QSignalSpy left(image, &TVelaImage::MouseLeave);
    QCOMPARE(Shown(image), kState[0]);
    Enter(image);
    QCOMPARE(Shown(image), kState[1]);
    QCOMPARE(image->ImageIndex(), 1);
    Leave(image);
    QCOMPARE(Shown(image), kState[0]);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 1);
    QCOMPARE(entered.first().first().value<TVelaImage*>(), image);

    image->setEnabled(false);
    Enter(image); // a disabled image neither changes nor reports
    QCOMPARE(entered.count(), 1);
    QCOMPARE(Shown(image), kState[3]);
    image->setEnabled(true); // the mouse is inside: back to the hover picture
    QCOMPARE(Shown(image), kState[1]);
}

// With only picture 0, entering changes neither the picture nor ImageIndex.
void TestControlsSmall::hoverWithoutPictureOneChangesNothing() {
    QWidget form;
    auto* image = new TVelaImage(&form);
    GiveStatePictures(image, &form, {0});
    image->SetMouseOverEffect(true);
    Enter(image);
    QCOMPARE(Shown(image), kState[0]);
    QCOMPARE(image->ImageIndex(), 0);
}

// Disabling the form disables both children. The one with picture 3 shows it, and the one without
// keeps picture 1. Enabled again, both show picture 0, even the one that was at index 1.
void TestControlsSmall::disablingShowsPictureThreeIfThereIsOne() {
    QWidget form;
    auto* with = new TVelaImage(&form);
    GiveStatePictures(with, &form);
    auto* without = new TVelaImage(&form);
    GiveStatePictures(without, &form, {0, 1});
    without->SetImageIndex(1);
    form.setEnabled(false);
    QCOMPARE(Shown(with), kState[3]);
    QCOMPARE(Shown(without), kState[1]); // keeps what it showed
    form.setEnabled(true);
    QCOMPARE(Shown(with), kState[0]);
    QCOMPARE(Shown(without), kState[0]);
}

// The press at (5,5) lies inside the 20×10 control. Pressing shows picture 1, and releasing
// returns to 0 and emits Click once.
void TestControlsSmall::pushButtonStyle() {
    QWidget form;
    auto* image = new TVelaImage(&form);
    GiveStatePictures(image, &form);
    image->SetImageStyle(TVelaImage::StylePushButton);
    image->resize(20, 10);
    QSignalSpy clicks(image, &TVelaImage::Click);
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(Shown(image), kState[1]);
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(Shown(image), kState[0]);
    QCOMPARE(clicks.count(), 1);
}

// tabs[0] and tabs[1] sit on different panels but share the grandparent form and tag 5, so
// pressing tabs[0] raises tabs[1] to picture 0. tabs[2] has tag 6, and the outsider has another
// grandparent, so both keep picture 1.
void TestControlsSmall::tabGroupsByTagUnderTheGrandparent() {
    QWidget form;
    auto* panelA = new QWidget(&form);
    auto* panelB = new QWidget(&form);
    TVelaImage* tabs[3] = {new TVelaImage(panelA), new TVelaImage(panelB), new TVelaImage(panelB)};
    const int tags[3] = {5, 5, 6};
    for (int i = 0; i < 3; ++i) {
        GiveStatePictures(tabs[i], &form);
        tabs[i]->SetImageStyle(TVelaImage::StyleTabButton);
        tabs[i]->SetTag(tags[i]);
        tabs[i]->SetImageIndex(1);
    }
    QWidget elsewhere; // same tag, other grandparent: not in the group
    auto* outsider = new TVelaImage(new QWidget(&elsewhere));
    GiveStatePictures(outsider, &elsewhere);
    outsider->SetImageStyle(TVelaImage::StyleTabButton);
    outsider->SetTag(5);
    outsider->SetImageIndex(1);

    QTest::mousePress(tabs[0], Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(Shown(tabs[0]), kState[1]);
    QCOMPARE(Shown(tabs[1]), kState[0]);
    QCOMPARE(Shown(tabs[2]), kState[1]);
    QCOMPARE(Shown(outsider), kState[1]);
    QTest::mouseRelease(tabs[0], Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(Shown(tabs[0]), kState[1]); // a tab stays down
}

// The control keeps a pointer to `list`. Picture 0 shows first. Index 3 is outside the two-picture
// list, so it is ignored and both the index and the picture stay at 1.
void TestControlsSmall::imageListSource() {
    QWidget form;
    const QList<QImage> list{Solid(kState[0]), Solid(kState[1])};
    auto* image = new TVelaImage(&form);
    image->SetImageList(&list);
    QCOMPARE(Shown(image), kState[0]);
    image->SetImageIndex(1);
    QCOMPARE(Shown(image), kState[1]);
    image->SetImageIndex(3); // not in the list
    QCOMPARE(image->ImageIndex(), 1);
    QCOMPARE(Shown(image), kState[1]);
}

// The picture set on `normal` after it was assigned does not appear until Loaded() is called, so
// the control takes its picture at those points and not when the TImage changes later.
void TestControlsSmall::loadedShowsTheCurrentIndex() {
    QWidget form;
    auto* image = new TVelaImage(&form);
    image->SetImageSource(TVelaImage::SourceImages);
    auto* normal = new TImage(&form);
    image->SetImage(0, normal); // still empty when assigned
    normal->SetPicture(Solid(kState[0]));
    QVERIFY(image->Picture().isNull());
    image->Loaded();
    QCOMPARE(Shown(image), kState[0]);
}

void TestControlsSmall::centerEditCentresItsText_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("address box") << 30;
    QTest::newRow("wide") << 160;
}

// The left margin is the first ink column, and the right margin is the columns after the last ink.
// The two may differ by at most 2 px at both widths.
void TestControlsSmall::centerEditCentresItsText() {
    QFETCH(int, width);
    TCenterEdit edit;
    edit.setText("192");
    edit.resize(width, 20);
    const auto [first, last] = InkSpan(edit.grab().toImage());
    QVERIFY(last > first);
    const int left = first, right = width - 1 - last;
    QVERIFY2(std::abs(left - right) <= 2, qPrintable(QString("margins %1 and %2").arg(left).arg(right)));
}

// The caption is set and read back through CComponentOwner. Without OnPaint, the panel's own
// drawing shows ink. With OnPaint set, the callback gets the panel itself, and its green fill is
// what the grab shows at both the centre and the corner.
void TestControlsSmall::paintPanelOwnerPaints() {
    TPaintPanel panel;
    panel.resize(40, 20);
    QVERIFY(CComponentOwner::SetCaption(&panel, "Panel"));
    QString caption;
    QVERIFY(CComponentOwner::GetCaption(&panel, caption));
    QCOMPARE(caption, QString("Panel"));
    QVERIFY(InkSpan(panel.grab().toImage()).second >= 0); // its own face shows the caption

    TPaintPanel* seen = nullptr;
    panel.OnPaint = [&](TPaintPanel* sender) {
        seen = sender;
        QPainter(sender).fillRect(sender->rect(), Qt::green);
    };
    const QImage shot = panel.grab().toImage();
    QCOMPARE(seen, &panel);
    QCOMPARE(shot.pixelColor(20, 10), QColor(Qt::green));
    QCOMPARE(shot.pixelColor(0, 0), QColor(Qt::green));
}

// `flag` picks which one of the three ellipsis modes is on. Text that fits, or a label with no
// mode on, is shown unchanged. The path mode keeps the start ("C:\") and the file name after "…\",
// and the word mode ends on a whole word before "…".
void TestControlsSmall::ellipsisLabel_data() {
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("startsWith");
    QTest::addColumn<QString>("endsWith");
    const QString path = "C:\\Program Files\\Wireless Utility\\Manual\\UserGuide.pdf";
    const QString words = "Connect the access point to your computer now";
    QTest::newRow("fits: unchanged") << "end"
                                     << "Short"
                                     << "Short"
                                     << "Short";
    QTest::newRow("no flag: unchanged") << "" << words << words << words;
    QTest::newRow("end") << "end" << words << "Connect" << QString::fromUtf8("\u2026");
    QTest::newRow("path keeps the file name")
        << "path" << path << "C:\\" << QString::fromUtf8("\u2026\\UserGuide.pdf");
    QTest::newRow("word ends on a word") << "word" << words << "Connect the" << QString::fromUtf8("\u2026");
}

// Every row uses a width of 150 px. With a mode on, the shown text must fit within 150 px in the
// label's font. In the word mode, the text without its final "…", followed by a space, must begin
// the original text.
void TestControlsSmall::ellipsisLabel() {
    QFETCH(QString, flag);
    QFETCH(QString, text);
    QFETCH(QString, startsWith);
    QFETCH(QString, endsWith);
    TEllipsisLabel label;
    label.setText(text);
    label.SetEllipsisEnd(flag == "end");
    label.SetEllipsisWord(flag == "word");
    label.SetEllipsisPath(flag == "path");
    const int width = 150;
    const QString shown = label.ShownText(width);
    QVERIFY2(shown.startsWith(startsWith) && shown.endsWith(endsWith), qPrintable(shown));
    if (flag.isEmpty())
        return;
    QVERIFY(label.fontMetrics().horizontalAdvance(shown) <= width);
    if (flag == "word") {
        const QString kept = shown.chopped(1);
        QVERIFY2(text.startsWith(kept + " "), qPrintable(shown)); // whole words only
    }
}

// Creates the application object and runs every private slot; the .moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestControlsSmall)
#include "test_controls_small.moc"
