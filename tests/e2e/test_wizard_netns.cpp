// The program as users get it, from the launcher to the device mode page, against a device found on the
// host's second adapter: started through its own entry and driven by clicking its widgets, inside the host
// namespace.
#include "platform/NetNamespace.h"
#include "tests/e2e/support/TestNetwork.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

class TestWizardNetns : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void launcherToModePage();

private:
    CTestNetwork m_Net;
};

void TestWizardNetns::initTestCase() {
    const QString why = NetNamespace::Unavailable();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    const QString up = m_Net.Up('w');
    QVERIFY2(up.isEmpty(), qPrintable(up));
}

void TestWizardNetns::cleanupTestCase() {
    const QString down = m_Net.Down();
    QVERIFY2(down.isEmpty(), qPrintable(down));
}

void TestWizardNetns::launcherToModePage() {
    CDevsimProcess device(m_Net.Dev, {"--iface", "veth-d1", "--name", "AP-Second", "--mac",
                                      "00:0C:43:5A:00:21", "--password", "s3cret"});
    QVERIFY(device.Ready());

    // The program in a folder of its own, with its settings file and a licence to accept.
    CTestFolder folder;
    QVERIFY(QFile::copy(APWIZ_WIZARD_DRIVER, folder.ProgramPath()));
    folder.WriteIni("[Product]\nLicense=License.txt\n");
    folder.WriteFile("License.txt", "Terms of use.");

    QProcess wizard;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", folder.Path(""));
    env.insert("APWIZ_E2E_PASSWORD", "s3cret");
    wizard.setProcessEnvironment(env);
    wizard.setProcessChannelMode(QProcess::MergedChannels);
    wizard.start("ip", {"netns", "exec", m_Net.Host, folder.ProgramPath()});
    QVERIFY(wizard.waitForFinished(90000));
    const QString output = QString::fromLocal8Bit(wizard.readAll());
    QVERIFY2(wizard.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains("device AP-Second 00:0C:43:5A:00:21"), qPrintable(output));
    QVERIFY2(output.contains("page FramePassword1"), qPrintable(output));
    QVERIFY2(output.contains("reached the mode page"), qPrintable(output));
}

QTEST_GUILESS_MAIN(TestWizardNetns)
#include "test_wizard_netns.moc"
