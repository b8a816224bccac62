// Only one copy of the program runs at a time; a second one leaves at once, silently, with exit code 0.
#include "platform/SingleInstance.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondInstanceLeaves();
    void longNamesStayDistinctLocks();
};

void TestSingleInstance::secondInstanceLeaves() {
    // A copy of the program in its own folder, so its log and settings are this test's own.
    CTestFolder folder;
    const QString program = folder.ProgramPath();
    QVERIFY(QFile::copy(APWIZ_BINARY_DIR "/apwizard", program));
    folder.WriteIni("[Product]\nShortName=SingleInstanceTest\n");
    folder.WriteFile("apwizard.Log", "");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", folder.Path("")); // the guard's lock lives in this test's folder

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program);
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder.Path("SingleInstanceTest_Mutex.lock")), 20000);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program);
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished();
    QFile log(folder.Path("apwizard_000.Log")); // the first copy held the log, so the second wrote here
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("FAIL another instance is running"));
}

// A product name longer than a file name may be still guards, and two such names differing only at the end
// are two locks.
void TestSingleInstance::longNamesStayDistinctLocks() {
    CTestFolder folder;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.Path("")));
    const QString a = QString(300, 'N') + "-a";
    const QString b = QString(300, 'N') + "-b";
    CSingleInstance first;
    CSingleInstance second;
    QCOMPARE(first.Acquire(a), CSingleInstance::Acquired);
    QCOMPARE(second.Acquire(b), CSingleInstance::Acquired);
    QVERIFY(QFileInfo(CSingleInstance::LockPath(a)).fileName().toUtf8().size() <= 255);
    CSingleInstance again;
    QCOMPARE(again.Acquire(a), CSingleInstance::AlreadyRunning);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
