// The shared pictures are decoded when a window first asks for them: the launcher pays only for its own,
// the other windows' are decoded when they are built, and replacements are still read at start.
#include "app/ProgramWindows.h"
#include "controls/TImage.h"
#include "core/FormRes.h"
#include "tests/support/LauncherRig.h"
#include "tests/support/TestFolder.h"
#include "wizard/FormMain.h"

#include <QtTest>

namespace {
QStringList Decoded(const TFormRes& res) {
    QStringList names;
    for (QObject* component : res.Components())
        if (static_cast<TResImage*>(component)->IsDecoded())
            names << component->objectName();
    names.sort();
    return names;
}

const QStringList kLauncherPictures = [] {
    QStringList names{"ImgBGAutorun", "ImgBtnSetupWizardN", "ImgBtnSetupWizardD", "ImgBtnUGN",
                      "ImgBtnUGD",    "ImgBtnProductRegN",  "ImgBtnProductRegD",  "ImgBtnExitN",
                      "ImgBtnExitD",  "ImgBtnUG_UGN",       "ImgBtnUG_UGD",       "ImgBtnUG_QIGN",
                      "ImgBtnUG_QIGD"};
    names.sort();
    return names;
}();

} // namespace

class TestLazyPictures : public QObject {
    Q_OBJECT
private slots:
    void launcherDecodesOnlyWhatItShows();
    void everyWindowGetsItsPictures();
    void replacementsAreReadAtStart();
};

void TestLazyPictures::launcherDecodesOnlyWhatItShows() {
    CTestFolder folder;
    folder.LoadSettings();
    CLauncherRig rig;
    QVERIFY(Decoded(*FormRes).isEmpty());
    rig.Launcher();
    QCOMPARE(Decoded(*FormRes), kLauncherPictures);
}

// Every shared picture has a window that shows it, and gets it decoded from its file.
void TestLazyPictures::everyWindowGetsItsPictures() {
    CTestFolder folder;
    folder.LoadSettings();
    CProgramWindows windows;
    QCOMPARE(Decoded(*FormRes).size(), FormRes->Components().size());
    QCOMPARE(FormMain->ImgBG->Picture(), TFormRes::BuiltIn("ImgBGMain.jpg"));
}

// A replacement is read, checked and decoded when the shared pictures are made, as before; only the
// built-in pictures wait.
void TestLazyPictures::replacementsAreReadAtStart() {
    CTestFolder folder;
    folder.WriteIni("[FormRes_TImage]\nImgBtnExitN=exit.bmp\nImgBGMain=huge.bmp\n");
    folder.WritePicture("exit.bmp", {193, 39}, Qt::red);
    folder.WritePicture("huge.bmp", {4 * 600 + 8, 10}, Qt::red);
    folder.LoadSettings();
    TFormRes res;
    QCOMPARE(Decoded(res), QStringList{"ImgBtnExitN"});
    QCOMPARE(res.ImgBtnExitN->Picture().pixelColor(96, 19), QColor(Qt::red));
    QCOMPARE(res.ImgBGMain->Picture().size(), QSize(600, 450)); // refused: the built-in one, on demand
}

QTEST_MAIN(TestLazyPictures)
#include "test_lazy_pictures.moc"
