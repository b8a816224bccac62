// The settings checker on a small file with one of each mistake, and the German demo product: clean, written
// as on Windows, German on screen.
#include "app/IniCheck.h"
#include "controls/TImage.h"
#include "controls/TSortListView.h"
#include "core/AppLook.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "launcher/TFormAutorun.h"
#include "pages/TFrameDevList.h"
#include "pages/TFramePassword.h"
#include "pages/TFrameSetupMethod.h"
#include "tests/gui/support/PageLook.h"
#include "tests/gui/support/PageRig.h"
#include "tests/support/TestFolder.h"
#include "wizard/FormMain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStringDecoder>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Every line ends in CR LF, and the count after each is its line in the written file, as the rows
// of oneFindingPerMistake_data name it. Twelve lines carry one mistake each. The others must draw
// no finding of their own: ShortName under the misspelled section, BtnLogin=Login before its
// repeat, and the empty ImgFrameBG.
const char kFixture[] = "[Product]\r\n"                                  // 1
                        "Res_Path=res\r\n"                               // 2
                        "[Prodcut]\r\n"                                  // 3
                        "ShortName=X\r\n"                                // 4
                        "[TFramePassword]\r\n"                           // 5
                        "BtnLgin=Anmelden\r\n"                           // 6
                        "LbPassword=Das Kennwort des Geräts lautet:\r\n" // 7
                        "BtnLogin=Login\r\n"                             // 8
                        "BtnLogin=Anmelden\r\n"                          // 9
                        "[FormMain_FramePassword1_CtrlPos]\r\n"          // 10
                        "BtnLogin=495,280,85\r\n"                        // 11
                        "LbInfo1=16,230,528,40\r\n"                      // 12
                        "[FormMain_FramePassword1_Visible]\r\n"          // 13
                        "LbDefPswd=ja\r\n"                               // 14
                        "[TFrameSetupMethod]\r\n"                        // 15
                        "BtnNext_DHCP=Konfiguration übernehmen\r\n"      // 16
                        "[FormRes_TImage]\r\n"                           // 17
                        "ImgBtnN=missing.bmp\r\n"                        // 18
                        "ImgBtnH=broken.jpg\r\n"                         // 19
                        "ImgBtnD=small.bmp\r\n"                          // 20
                        "ImgFrameBG=\r\n"                                // 21
                        "just words\r\n";                                // 22

// Points at the German demo product under the source tree named by APWIZ_SOURCE_DIR, so the tests
// read those files where they lie.
QString DemoFolder() {
    return QString(APWIZ_SOURCE_DIR) + "/demo/de";
}

QByteArray Bmp(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Gives an empty array when the file cannot be opened, so an absent demo file shows up later as a
// failed comparison rather than here.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The German product's files beside the rig's program, and its pictures in place of the built-in ones.
void UseGermanProduct(CPageRig& rig) {
    // Only the license and the pictures are copied; the settings file reaches the rig through its
    // constructor in the caller.
    rig.Folder.WriteFile("Lizenz.rtf", ReadFile(DemoFolder() + "/Lizenz.rtf"));
    // Every file of the demo's res folder lands under res/ beside the program, keeping its name.
    for (const QString& name : QDir(DemoFolder() + "/res").entryList(QDir::Files))
        rig.Folder.WriteFile("res/" + name, ReadFile(DemoFolder() + "/res/" + name));
    // Runs after the copies, so the replacements it loads can include the files just written.
    FormRes->LoadReplacements();
    // The main window's background is set again from the resource after the load, so the
    // screenshots show the product's picture.
    FormMain->ImgBG->SetPicture(FormRes->ImgBGMain->Picture());
}

// A failing QVERIFY here only returns from this helper; the failure is still recorded, and the
// calling test goes on with its next step.
void ShowGermanPage(CPageRig& rig, TFrameBase* page, const QString& screenshot) {
    QVERIFY(rig.Enter(page));
    FormMain->show();
    CheckLooksFinished(*page);
    SaveScreenshot(FormMain, screenshot);
}
} // namespace

class TestSettingsCheck : public QObject {
    Q_OBJECT
private slots:
    // Applied once before any test, so the sizes checked and the screenshots taken use the
    // application's own look.
    void initTestCase() { ApplyApplicationLook(*qApp); }

    // Each row gives a line of kFixture and the start of the one finding expected there.
    void oneFindingPerMistake_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("finding");
        QTest::newRow("unknown section") << 3 << "unknown section [Prodcut]; nearest known: [Product]";
        QTest::newRow("unknown key") << 6
                                     << "unknown key BtnLgin in [TFramePassword]; nearest known: BtnLogin";
        QTest::newRow("cut caption") << 7 << "TFramePassword: LbPassword is too small for its text";
        QTest::newRow("repeated key") << 9 << "key BtnLogin repeats the one on line 8";
        QTest::newRow("not four numbers") << 11 << "BtnLogin: \"495,280,85\" is not four numbers";
        QTest::newRow("outside its parent") << 12 << "TFramePassword: LbInfo1 lies outside its parent";
        QTest::newRow("not a number") << 14 << "LbDefPswd: \"ja\" is not a number";
        QTest::newRow("text shown on entry")
            << 16 << "TFrameSetupMethod: BtnNext is too small for the text of BtnNext_DHCP";
        QTest::newRow("missing picture") << 18 << "ImgBtnN: picture \"missing.bmp\" not found";
        QTest::newRow("unreadable picture") << 19 << "ImgBtnH: picture \"broken.jpg\" cannot be read";
        QTest::newRow("wrong size")
            << 20
            << "ImgBtnD: picture \"small.bmp\" is 80 x 20 pixels; the built-in one is "
               "85 x 21";
        QTest::newRow("not a key line") << 22 << "not a section, key or comment line: just words";
    }
    void oneFindingPerMistake() {
        QFETCH(int, line);
        QFETCH(QString, finding);
        CTestFolder folder;
        folder.WriteIni(kFixture);
        // This file exists but must be reported as unreadable as a picture; missing.bmp is never
        // written, for the missing-picture row.
        folder.WriteFile("res/broken.jpg", "\xFF\xD8\xFF\xE0 not a picture");
        folder.WriteFile("res/small.bmp", Bmp(80, 20));
        // CheckIniFindings is given the path of the settings file that WriteIni produced.
        const QString file = folder.Path("apwizard.ini");
        const QStringList findings = CheckIniFindings(file);
        const QString prefix = QString("%1:%2: ").arg(file).arg(line);
        // filter matches anywhere in a finding, not only at its start; the checks below narrow
        // this to one finding that starts with the prefix.
        const QStringList atLine = findings.filter(prefix);
        // On failure every finding is printed, so a finding that moved or doubled can be seen.
        QVERIFY2(atLine.size() == 1, qPrintable(findings.join('\n')));
        // startsWith lets a finding carry more text after the expected wording.
        QVERIFY2(atLine.first().startsWith(prefix + finding), qPrintable(atLine.first()));
        // Nothing else: each mistake is reported once, and the lines without one are not.
        QCOMPARE(findings.size(), 12);
    }

    // The shipped German demo must give no findings at all.
    void germanProductIsClean() {
        const QString file = DemoFolder() + "/apwizard.ini";
        QCOMPARE(CheckIniFindings(file), QStringList());
        // As a product maker on Windows writes it: Windows-1252, CR LF lines.
        const QByteArray bytes = ReadFile(file);
        // A strict UTF-8 decode must hit an error, which shows the file is not UTF-8 text.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(bytes);
        QVERIFY(utf8.hasError());
        // The literal is split because \xF6 followed directly by "c" would be read as one longer
        // hex escape. The byte is the single-byte ö of Windows-1252.
        QVERIFY(bytes.contains("M\xF6"
                               "chten Sie"));
        // Equal counts mean every newline is preceded by a carriage return, so there are no bare
        // LF lines.
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        // The reads through g_Var.Ini must come back decoded, umlaut included, as the expected
        // strings show.
        QCOMPARE(g_Var.Ini->ReadString("TFrameDevList", "BtnRefresh", ""), QString("Aktualisieren"));
        QCOMPARE(g_Var.Ini->ReadString("Message", "MSG_Exit", ""),
                 QString("Möchten Sie den Einrichtungsassistenten beenden?"));
        // The settings in force must also select the German language.
        QCOMPARE(g_Var.Language, QString("de"));
    }

    void germanProductOnScreen() {
        CPageRig rig(ReadFile(DemoFolder() + "/apwizard.ini"));
        UseGermanProduct(rig);
        // One simulated device, so the device list below ends with exactly one row.
        rig.AddSim();
        TFormAutorun launcher;
        launcher.show();
        CheckLooksFinished(launcher);
        SaveScreenshot(&launcher, "de-launcher");

        TFrameDevList* list = FormMain->FrameDevList1;
        QVERIFY(rig.Enter(list));
        // The row count is taken only once TimerSearch has stopped, after waiting at most 5000 ms.
        QVERIFY(QTest::qWaitFor([list] { return !list->TimerSearch->isActive(); }, 5000));
        QCOMPARE(list->LvDevList->topLevelItemCount(), 1);
        // Selecting the row puts the list in its selected look for the screenshot.
        list->LvDevList->setCurrentItem(list->LvDevList->topLevelItem(0));
        FormMain->show();
        CheckLooksFinished(*list);
        SaveScreenshot(FormMain, "de-device-list");

        ShowGermanPage(rig, FormMain->FramePassword1, "de-password");
        // The default-password hint must be the German wording with the built-in password put in.
        QCOMPARE(FormMain->FramePassword1->LbDefPswd->text(), QString("( Standardkennwort: vorta )"));
        // Gives the setup method page a current address, mask and gateway to show instead of
        // blanks.
        g_Var.CurIP = {0, 0xC0A801F0u, 0xFFFFFF00u, 0xC0A80101u, 0, 0};
        ShowGermanPage(rig, FormMain->FrameSetupMethod1, "de-setup-method");
    }

    // The hint names the product's password, and its wording is the product's.
    void passwordHintFromTheProduct_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("filled");
        // No settings file: the built-in wording and the built-in password.
        QTest::newRow("built in") << QByteArray() << "( default password : vorta )"
                                  << "vorta";
        QTest::newRow("product password")
            << QByteArray("[Product]\nDefaultPassword=admin\n") << "( default password : admin )"
            << "admin";
        // The product's own wording, with %1 taken by the password.
        QTest::newRow("product wording")
            << QByteArray("[TFramePassword]\nLbDefPswd=Kennwort ab Werk: %1\n") << "Kennwort ab Werk: vorta"
            << "vorta";
    }
    // The password field must be filled with the same password the hint names.
    void passwordHintFromTheProduct() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, hint);
        QFETCH(QString, filled);
        CPageRig rig(ini);
        TFramePassword* page = FormMain->FramePassword1;
        QVERIFY(rig.Enter(page));
        QCOMPARE(page->LbDefPswd->text(), hint);
        QCOMPARE(page->EdtPassword->text(), filled);
    }
};

QTEST_MAIN(TestSettingsCheck)
#include "test_settings_check.moc"
