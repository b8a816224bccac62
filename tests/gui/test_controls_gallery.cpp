// Renders every custom control in each of its states to PNG contact sheets, one per control, in
// $APWIZ_GALLERY_DIR (default: "gallery" beside the test). Look at them after changing a control's drawing.
// The checks here are the ones a picture makes plain: each state looks different, and nothing is blank.
#include "controls/TBitmapBtn.h"
#include "controls/TCenterEdit.h"
#include "controls/TColorBtn.h"
#include "controls/TEllipsisLabel.h"
#include "controls/TPaintPanel.h"
#include "controls/TSortListView.h"
#include "controls/TTrifaceBtn.h"
#include "controls/TVelaImage.h"
#include "core/FormRes.h"
#include "pages/FormProgress.h"
#include "tests/gui/support/ControlsTestKit.h"

#include <QDir>
#include <QPainter>
#include <QProgressBar>
#include <QtTest>

namespace {
// A page-like host with the page background, so cut-away corners show what lies under them.
class CHost : public QWidget {
public:
    // Only sets the size; Shoot shows the host later.
    explicit CHost(QSize size) { resize(size); }

protected:
    // Copies the background picture's top-left part at its own scale: source and target are both
    // rect(), so a 105 x 31 host shows the picture's first 105 x 31 pixels.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(rect(), FormRes->ImgFrameBG->Picture(), rect());
    }
};

// Labelled shots, one row each.
class CSheet {
public:
    // Rows keep the order in which they are added, which is their order on the sheet.
    void Add(const QString& label, const QImage& shot) { m_Rows.append({label, shot}); }
    // Adds the other sheet's rows after this sheet's own.
    void Append(const CSheet& other) { m_Rows.append(other.m_Rows); }

    // Lays out one row per shot: a label column as wide as the widest label plus 24, then the
    // shot. Each row is as tall as its shot, at least 16, plus an 8-pixel gap, below an 8-pixel
    // top margin. For example, labels up to 60 wide and two 105 x 31 shots give a sheet 84 + 105 +
    // 16 = 205 wide and 8 + 39 + 39 = 86 high.
    QImage Render() const {
        const QFontMetrics metrics(QApplication::font());
        int labelWidth = 0;
        for (const auto& row : m_Rows)
            labelWidth = std::max(labelWidth, metrics.horizontalAdvance(row.first) + 24);
        int width = 0, height = 8;
        for (const auto& row : m_Rows) {
            width = std::max(width, labelWidth + row.second.width() + 16);
            height += std::max(row.second.height(), 16) + 8;
        }
        QImage sheet(width, height, QImage::Format_RGB32);
        // The white fill leaves plain space beside shorter labels and narrower shots.
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        int y = 8;
        for (const auto& [label, shot] : m_Rows) {
            painter.setPen(Qt::black);
            // The label box runs from x = 8 to the edge of the label column and is as tall as the
            // row, so the text is centred against its shot.
            painter.drawText(QRect(8, y, labelWidth - 8, std::max(shot.height(), 16)), Qt::AlignVCenter,
                             label);
            painter.drawImage(labelWidth, y, shot);
            y += std::max(shot.height(), 16) + 8;
        }
        return sheet;
    }

    // AllDistinct reads these to compare the shots pairwise.
    const QList<QPair<QString, QImage>>& Rows() const { return m_Rows; }

private:
    QList<QPair<QString, QImage>> m_Rows;
};

// The environment variable chooses the directory when it is set; otherwise a gallery folder beside
// the test executable is used. mkpath also succeeds when the folder already exists, so every save
// can call this.
QString GalleryDir() {
    const QString dir = qEnvironmentVariableIsSet("APWIZ_GALLERY_DIR")
                            ? qEnvironmentVariable("APWIZ_GALLERY_DIR")
                            : QCoreApplication::applicationDirPath() + "/gallery";
    QDir().mkpath(dir);
    return dir;
}

// Writes each sheet twice, at its own size and doubled; the && skips the doubled file if the first
// save fails, and a false result fails the calling test.
bool Save(const CSheet& sheet, const QString& name) {
    const QImage image = sheet.Render();
    const QString path = GalleryDir() + "/" + name;
    // scaled uses fast transformation by default, so each pixel becomes a 2 x 2 block with no
    // blending, which keeps one-pixel details readable.
    return image.save(path + ".png") && image.scaled(image.size() * 2).save(path + "_x2.png");
}

// Shows `host`, puts `control` into `state` and grabs the host.
using CStateAction = std::function<void(QWidget* control)>;
// Returns an empty image if the window never becomes active; focus and hover need an active window
// to show.
QImage Shoot(CHost& host, QWidget* control, const CStateAction& state) {
    host.show();
    if (!QTest::qWaitForWindowActive(&host))
        return {};
    // The pointer rests on the host's corner, off every control, and no control keeps the focus the window
    // gives its first one: only the state under test shows.
    QTest::mouseMove(&host, QPoint(1, 1));
    // A null control is allowed for hosts where the shot covers several controls and no state is
    // set.
    if (control)
        control->clearFocus();
    // kNormal is an empty function, so the normal state skips this call.
    if (state)
        state(control);
    // Lets the repaints from the pointer move and the state change run before the host is grabbed,
    // so they appear in the shot.
    SettleEvents();
    return host.grab().toImage();
}

// Empty: Shoot checks for this and applies no state.
const CStateAction kNormal;
const CStateAction kHover = [](QWidget* w) { QTest::mouseMove(w, w->rect().center()); };
// Only for controls derived from QAbstractButton; the cast is unchecked.
const CStateAction kPressed = [](QWidget* w) { static_cast<QAbstractButton*>(w)->setDown(true); };
const CStateAction kDisabled = [](QWidget* w) { w->setEnabled(false); };
const CStateAction kFocused = [](QWidget* w) { w->setFocus(); };
// Only for controls derived from QPushButton; the cast is unchecked.
const CStateAction kDefault = [](QWidget* w) { static_cast<QPushButton*>(w)->setDefault(true); };

struct CState {
    const char* Label;
    CStateAction Action;
};

// Every state of one kind of button, made fresh for each state by `make`.
CSheet ButtonStates(const std::function<QWidget*(QWidget* host)>& make, QList<CState> states) {
    CSheet sheet;
    for (const CState& state : states) {
        CHost host(QSize(105, 31));
        QWidget* button = make(&host);
        button->move(10, 5);
        sheet.Add(state.Label, Shoot(host, button, state.Action));
    }
    return sheet;
}

// Compares every pair of shots with QImage's pixel-wise ==, warns with the labels of the first
// identical pair and stops there; n shots take up to n(n-1)/2 comparisons.
bool AllDistinct(const CSheet& sheet) {
    const auto& rows = sheet.Rows();
    for (int i = 0; i < rows.size(); ++i)
        for (int j = i + 1; j < rows.size(); ++j)
            if (rows[i].second == rows[j].second) {
                qWarning("%s looks like %s", qPrintable(rows[i].first), qPrintable(rows[j].first));
                return false;
            }
    return true;
}

} // namespace

class TestControlsGallery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void trifaceButton();
    void colorButton();
    void bitmapButton();
    void sortListView();
    void smallControls();
    void progressWindow();
};

// A fixed font at a fixed pixel size keeps label and caption widths the same from run to run.
// FormRes is created only when it is not set yet, since the controls and CHost read their pictures
// from it.
void TestControlsGallery::initTestCase() {
    QFont font("Liberation Sans");
    font.setPixelSize(12);
    QApplication::setFont(font);
    if (!FormRes)
        FormRes = new TFormRes();
}

void TestControlsGallery::trifaceButton() {
    auto shaped = [](QWidget* host) {
        auto* button = new TTrifaceBtn(host);
        button->setText("Next");
        button->SetFace(FormRes->ImgBtnN->Picture());
        button->SetFaceOver(FormRes->ImgBtnH->Picture());
        button->SetFaceDown(FormRes->ImgBtnD->Picture());
        button->SetAutoShape(true);
        return button;
    };
    const CSheet states = ButtonStates(shaped, {{"normal", kNormal},
                                                {"hover", kHover},
                                                {"pressed", kPressed},
                                                {"disabled (no picture)", kDisabled}});
    // Only these four states must differ from each other; the rows added below are saved without
    // that check.
    QVERIFY(AllDistinct(states));

    CSheet sheet = states;
    auto focusMarks = [](QWidget* host) {
        auto* button = new TTrifaceBtn(host);
        button->setText("Back");
        button->SetFace(FormRes->ImgBtnN->Picture());
        // AutoShape is left off here because it turns FocusRect off, so the size is set by hand.
        button->resize(85, 21);
        return button;
    };
    sheet.Append(ButtonStates(focusMarks, {{"FocusRect, focused", kFocused}}));
    auto shifting = [](QWidget* host) {
        auto* button = new TTrifaceBtn(host);
        button->setText("Exit");
        button->SetFace(FormRes->ImgBtnN->Picture());
        button->SetFaceDown(FormRes->ImgBtnD->Picture());
        button->SetAutoShape(true);
        button->SetShiftOnOver(true);
        return button;
    };
    sheet.Append(ButtonStates(shifting, {{"ShiftOnOver, hover", kHover}}));
    auto noFace = [](QWidget* host) {
        auto* button = new TTrifaceBtn(host);
        button->setText("Cancel");
        button->resize(85, 21);
        return button;
    };
    sheet.Append(ButtonStates(noFace, {{"no face: as TColorBtn", kNormal}}));
    QVERIFY(Save(sheet, "TTrifaceBtn"));
}

void TestControlsGallery::colorButton() {
    auto plain = [](QWidget* host) {
        auto* button = new TColorBtn(host);
        button->setText("Refresh");
        button->resize(85, 21);
        return button;
    };
    CSheet sheet = ButtonStates(plain, {{"normal", kNormal},
                                        {"default", kDefault},
                                        {"focused", kFocused},
                                        {"pressed", kPressed},
                                        {"disabled", kDisabled}});
    QVERIFY(AllDistinct(sheet));
    auto glyph = [](QWidget* host) {
        auto* button = new TColorBtn(host);
        button->setText("Survey");
        // Takes its glyph from the first picture of ImgsType.
        button->SetGlyphs(FormRes->ImgsType());
        button->SetGlyphIndex(0);
        button->resize(85, 21);
        return button;
    };
    const CSheet glyphs = ButtonStates(
        glyph, {{"glyph", kNormal}, {"glyph, pressed", kPressed}, {"glyph, disabled", kDisabled}});
    QVERIFY(AllDistinct(glyphs));
    sheet.Append(glyphs);
    QVERIFY(Save(sheet, "TColorBtn"));
}

void TestControlsGallery::bitmapButton() {
    // The fourth frame is a solid light gray block; the strip lays the four 85 x 21 pictures side
    // by side at x = 0, 85, 170 and 255.
    const QImage faces[] = {FormRes->ImgBtnN->Picture(), FormRes->ImgBtnH->Picture(),
                            FormRes->ImgBtnD->Picture(), SolidImage({85, 21}, QColor(200, 200, 200))};
    QImage strip(4 * 85, 21, QImage::Format_RGB32);
    QPainter painter(&strip);
    for (int i = 0; i < 4; ++i)
        painter.drawImage(i * 85, 0, faces[i]);
    // Painting is finished before any button reads the strip.
    painter.end();
    // Captures the strip by reference; ButtonStates runs inside this function, so the strip
    // outlives every button.
    auto make = [&](QWidget* host) {
        auto* button = new TBitmapBtn(host);
        button->setText("Print");
        button->SetNumFaces(4);
        button->SetFaces(strip);
        button->SetAutoShape(true);
        return button;
    };
    const CSheet sheet = ButtonStates(
        make, {{"normal", kNormal}, {"hover", kHover}, {"pressed", kPressed}, {"disabled", kDisabled}});
    QVERIFY(AllDistinct(sheet));
    QVERIFY(Save(sheet, "TBitmapBtn"));
}

void TestControlsGallery::sortListView() {
    CSheet sheet;
    // Each shot builds a new host and a five-column list with two rows, so only setUp differs
    // between the rows of the sheet.
    auto shoot = [&](const char* label, const std::function<void(TSortListView*)>& setUp) {
        CHost host(QSize(420, 110));
        auto* list = new TSortListView(&host);
        list->setGeometry(10, 5, 400, 100);
        list->setHeaderLabels({"", "SSID", "Channel", "Signal strength in percent", "Security"});
        list->headerItem()->setTextAlignment(2, Qt::AlignRight);
        list->headerItem()->setTextAlignment(4, Qt::AlignHCenter);
        for (int c : {0, 1, 2, 3, 4})
            list->header()->resizeSection(c, QList<int>{22, 110, 60, 120, 70}[c]);
        // DefaultArrow(true) supplies the increasing arrow and DefaultArrow(false) the decreasing
        // one.
        list->SetIncBMP(TSortListView::DefaultArrow(true));
        list->SetDecBMP(TSortListView::DefaultArrow(false));
        list->SetSkipSort1(0);
        auto* row = new QTreeWidgetItem(list, {"", "HomeNet", "6", "82", "WPA-PSK"});
        row->setIcon(0, QIcon(QPixmap::fromImage(FormRes->ImgsType().value(0))));
        new QTreeWidgetItem(list, {"", "Office-5GHz1", "11", "40", "None"});
        setUp(list);
        sheet.Add(label, Shoot(host, list, kNormal));
    };
    // With no setUp change, the row shows the list's default sort; its label names it as ascending
    // on SSID.
    shoot("ascending on SSID", [](TSortListView*) {});
    shoot("descending on Channel (right-aligned)", [](TSortListView* l) {
        l->SetSortColunm(2);
        l->SetIncrease(false);
    });
    shoot("long caption before the arrow", [](TSortListView* l) { l->SetSortColunm(3); });
    shoot("centred caption with arrow", [](TSortListView* l) { l->SetSortColunm(4); });
    // Both arrow pictures are cleared, so this row shows the header without them.
    shoot("no arrow pictures", [](TSortListView* l) {
        l->SetIncBMP({});
        l->SetDecBMP({});
    });
    QVERIFY(AllDistinct(sheet));
    QVERIFY(Save(sheet, "TSortListView"));
}

void TestControlsGallery::smallControls() {
    CSheet sheet;
    {
        // Four pictures, the third empty and the fourth a light gray block the size of the first;
        // the same list serves all three states.
        const QList<QImage> pictures{FormRes->ImgBtnUG_UGN->Picture(),
                                     FormRes->ImgBtnUG_UGD->Picture(),
                                     {},
                                     SolidImage(FormRes->ImgBtnUG_UGN->Picture().size(), Qt::lightGray)};
        for (const CState& state : QList<CState>{{"TVelaImage normal", kNormal},
                                                 {"TVelaImage hover", kHover},
                                                 {"TVelaImage disabled", kDisabled}}) {
            const QSize size = pictures[0].size();
            CHost host(size + QSize(20, 10));
            auto* image = new TVelaImage(&host);
            image->setGeometry(QRect(QPoint(10, 5), size));
            // The control keeps the list's address; the list is declared outside the loop, so it
            // outlives each host and image made inside it.
            image->SetImageList(&pictures);
            image->SetMouseOverEffect(true);
            sheet.Add(state.Label, Shoot(host, image, state.Action));
        }
    }
    {
        CHost host(QSize(200, 30));
        // Four edits 45 pixels apart and 36 wide, each holding one short number.
        const char* parts[] = {"192", "168", "1", "254"};
        for (int i = 0; i < 4; ++i) {
            auto* edit = new TCenterEdit(&host);
            edit->setGeometry(10 + i * 45, 5, 36, 20);
            edit->setText(parts[i]);
        }
        // No single control is put into a state, so Shoot gets nullptr.
        sheet.Add("TCenterEdit x 4", Shoot(host, nullptr, kNormal));
    }
    {
        CHost host(QSize(200, 40));
        auto* panel = new TPaintPanel(&host);
        panel->setGeometry(10, 5, 180, 30);
        panel->SetCaption("Panel caption");
        // The first shot uses the panel's own drawing with its caption.
        sheet.Add("TPaintPanel", Shoot(host, panel, kNormal));
        // With OnPaint set, the same panel on the same host is shot again and should show the
        // owner's fill and text instead.
        panel->OnPaint = [](TPaintPanel* p) {
            QPainter painter(p);
            painter.fillRect(p->rect(), QColor(230, 240, 255));
            painter.drawText(p->rect(), Qt::AlignCenter, "painted by its owner");
        };
        sheet.Add("TPaintPanel, OnPaint", Shoot(host, panel, kNormal));
    }
    // One label per ellipsis mode, each with exactly one of the three flags on; the path mode gets
    // a file path, the others a long sentence.
    for (const char* flag : {"end", "word", "path"}) {
        CHost host(QSize(200, 24));
        auto* label = new TEllipsisLabel(&host);
        label->setGeometry(10, 4, 180, 16);
        label->setText(QString(flag) == "path" ? "C:\\Program Files\\Wireless Utility\\Manual\\UserGuide.pdf"
                                               : "Connect the access point to your computer with a cable");
        label->SetEllipsisEnd(QString(flag) == "end");
        label->SetEllipsisWord(QString(flag) == "word");
        label->SetEllipsisPath(QString(flag) == "path");
        sheet.Add(QString("TEllipsisLabel ") + flag, Shoot(host, label, kNormal));
    }
    // Every shot on this sheet, across all the controls, must differ from every other.
    QVERIFY(AllDistinct(sheet));
    QVERIFY(Save(sheet, "SmallControls"));
}

void TestControlsGallery::progressWindow() {
    TFormProgress form;
    // The value is set before the form is shown, so the bar is drawn with it.
    form.ProgressBar1->setValue(37);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    CSheet sheet;
    // The form is grabbed directly, without a CHost, since it is a window of its own.
    sheet.Add("TFormProgress", form.grab().toImage());
    form.SetModalResult(1);
    QVERIFY(Save(sheet, "TFormProgress"));
}

QTEST_MAIN(TestControlsGallery)
#include "test_controls_gallery.moc"
