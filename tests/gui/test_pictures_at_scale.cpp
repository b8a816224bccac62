// On a high-density screen the built-in pictures are drawn from their 2x files, pixel for pixel, while every
// window keeps its layout; a product's replacement pictures are shown as they are, scaled. The program runs
// once at scale 2, then starts itself again at 1.5 (a screen scale is fixed for a whole run).
#include "controls/TImage.h"
#include "controls/TTrifaceBtn.h"
#include "core/FormRes.h"
#include "launcher/TFormAutorun.h"
#include "pages/TFrameWlModeSel.h"
#include "tests/gui/support/PageRig.h"
#include "tests/support/LauncherRig.h"
#include "tests/support/TestFolder.h"
#include "wizard/FormMain.h"

#include <QApplication>
#include <QProcess>
#include <QtTest>

namespace {
constexpr const char* kScaleVariable = "APWIZ_TEST_SCREEN_SCALE";

// What `widget` shows, in device pixels.
QImage Shot(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Rgb(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_RGB32);
}

bool IsKey(QRgb pixel) {
    return (pixel & 0xFFFFFF) == 0xFF00FF;
}

// Device pixels of `shot` (from `origin` on) that differ from the opaque pixels of `picture`.
int Differences(const QImage& shot, const QImage& picture, QPoint origin = {}) {
    int differences = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (!IsKey(picture.pixel(x, y)) && shot.pixel(origin + QPoint(x, y)) != picture.pixel(x, y))
                ++differences;
    return differences;
}

// Pixels where the 2x picture is not simply its 1x picture with every pixel doubled: what a sharp picture
// adds.
int SharperPixels(const QImage& sharp, const QImage& plain) {
    const QImage doubled = Rgb(plain).scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return Differences(doubled, Rgb(sharp));
}

int KeyPixels(const QImage& shot) {
    int keys = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            keys += IsKey(shot.pixel(x, y));
    return keys;
}

} // namespace

class TestPicturesAtScale : public QObject {
    Q_OBJECT
public:
    explicit TestPicturesAtScale(double scale) : m_Scale(scale) {}

private slots:
    void launcher();
    void modePage();
    void replacementIsScaled();

private:
    // At 2 every built-in picture lands pixel for pixel; at 1.5 Qt scales the 2x picture down.
    bool Exact() const { return m_Scale == 2; }
    // A captioned button has its words over the face, so only the launcher's are compared pixel for pixel.
    void CheckShapedButton(QAbstractButton* control, QRect place, bool captioned);

    double m_Scale;
};

// A shaped button keeps its place and size, and the key colour of its 2x face never shows.
void TestPicturesAtScale::CheckShapedButton(QAbstractButton* control, QRect place, bool captioned) {
    auto* button = qobject_cast<TTrifaceBtn*>(control);
    QVERIFY(button);
    QCOMPARE(button->Face().devicePixelRatio(), 2.0);
    QCOMPARE(button->geometry(), place);
    QCOMPARE(button->mask().boundingRect(), QRect(QPoint(), place.size()));
    QVERIFY(!button->mask().contains(QPoint(0, 0))); // the rounded corner is cut away
    const QImage shot = Shot(button->parentWidget());
    const QRect device(place.topLeft() * m_Scale, place.size() * m_Scale);
    QCOMPARE(KeyPixels(shot.copy(device)), 0);
    if (Exact() && !captioned)
        QCOMPARE(Differences(shot, Rgb(button->ChosenFace(button->PaintState())), device.topLeft()), 0);
}

void TestPicturesAtScale::launcher() {
    CTestFolder folder;
    folder.LoadSettings();
    CLauncherRig rig;
    rig.Launcher()->show();
    QVERIFY(QTest::qWaitForWindowExposed(FormAutorun));

    const QImage background = FormRes->ImgBGAutorun->Picture();
    QCOMPARE(background.devicePixelRatio(), 2.0);
    QCOMPARE(background.size(), QSize(1102, 814));
    QVERIFY(SharperPixels(background, TFormRes::BuiltIn("ImgBGAutorun.jpg")) > 10000);
    QCOMPARE(FormAutorun->size(), QSize(551, 407));
    const QImage shot = Shot(FormAutorun);
    QCOMPARE(shot.size(), (QSizeF(551, 407) * m_Scale).toSize());
    if (Exact()) // the picture left of the buttons' column, where nothing covers it
        QCOMPARE(Differences(shot, Rgb(background).copy(0, 0, 2 * 330, 814)), 0);
    CheckShapedButton(FormAutorun->BtnSetupWizard, QRect(335, 89, 193, 39), false);
    CheckShapedButton(FormAutorun->BtnExit, QRect(335, 264, 193, 39), false);
}

void TestPicturesAtScale::modePage() {
    CPageRig rig;
    FormMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FormMain));
    TFrameWlModeSel* page = FormMain->FrameWlModeSel1;
    QVERIFY(rig.Enter(page));
    QCOMPARE(FormMain->size(), QSize(600, 450));
    QCOMPARE(page->Image1->geometry(), QRect(24, 44, 240, 90));

    const QImage mode = page->Image1->Picture();
    QCOMPARE(mode.devicePixelRatio(), 2.0);
    QVERIFY(SharperPixels(mode, TFormRes::BuiltIn("ImgModeAP.jpg")) > 1000);
    const QImage frame = FormRes->ImgFrameBG->Picture();
    QCOMPARE(page->ImgBG->Picture(), frame);
    QCOMPARE(frame.devicePixelRatio(), 2.0);
    if (Exact()) {
        QCOMPARE(Differences(Shot(page->Image1), Rgb(mode)), 0);
        // The page background between its Exit and Back buttons, below the group box.
        const QRect bare(2 * 120, 2 * 270, 2 * 260, 2 * 50);
        QCOMPARE(Differences(Shot(page), Rgb(frame).copy(bare), bare.topLeft()), 0);
    }
    CheckShapedButton(page->BtnNext, QRect(495, 280, 85, 21), true);
}

// A replacement has the pixels the product gave it, however dense the screen: it is scaled, not swapped.
void TestPicturesAtScale::replacementIsScaled() {
    CTestFolder folder;
    folder.WriteIni("[FormRes_TImage]\nImgBGAutorun=bg.bmp\n");
    folder.WritePicture("bg.bmp", {551, 407}, Qt::red, Qt::blue);
    folder.LoadSettings();
    TFormRes res;
    const QImage& picture = res.ImgBGAutorun->Picture();
    QCOMPARE(picture.devicePixelRatio(), 1.0);
    QCOMPARE(picture.size(), QSize(551, 407));
    TImage shown(nullptr);
    shown.resize(551, 407);
    shown.SetPicture(picture);
    const QImage shot = Shot(&shown);
    QCOMPARE(shot.size(), (QSizeF(551, 407) * m_Scale).toSize());
    QCOMPARE(QColor(shot.pixel(int(100 * m_Scale), int(200 * m_Scale))), QColor(Qt::red));
    QCOMPARE(QColor(shot.pixel(int(450 * m_Scale), int(200 * m_Scale))), QColor(Qt::blue));
}

int main(int argc, char** argv) {
    const bool again = qEnvironmentVariableIsSet(kScaleVariable);
    const QByteArray scale = again ? qgetenv(kScaleVariable) : QByteArray("2");
    qputenv("QT_SCALE_FACTOR", scale);
    QApplication app(argc, argv);
    TestPicturesAtScale test(scale.toDouble());
    int failures = QTest::qExec(&test, argc, argv);
    if (!again) {
        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kScaleVariable, "1.5");
        second.setProcessEnvironment(environment);
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        second.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
        const bool ran = second.waitForFinished(120000) && second.exitStatus() == QProcess::NormalExit;
        failures += ran ? second.exitCode() : 1;
    }
    return failures;
}

#include "test_pictures_at_scale.moc"
