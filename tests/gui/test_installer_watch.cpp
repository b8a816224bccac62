// The installer watch where other programs' windows cannot be seen (Wayland): it follows the process of the
// reader setup it started instead of looking for the setup's window.
#include "core/GlobalVar.h"
#include "core/UserGuideEntry.h"
#include "platform/MessageBox.h"
#include "platform/TimerFactory.h"
#include "platform/WindowFinder.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <csignal>

namespace {
// The real process watch, on a desktop that hides other programs' windows; asking for a window is a fault.
class CBlindFinder : public CWindowFinder {
public:
    bool CanSeeWindows() override { return false; }
    bool TopLevelWindowExists(const QString&) override {
        ++WindowQuestions;
        return false;
    }
    int WindowQuestions = 0;
};
} // namespace

class TestInstallerWatch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void processEndsWatch();
    void watchedProcess_data();
    void watchedProcess();

private:
    QTemporaryDir m_Xdg;
    CBlindFinder m_Finder;
};

void TestInstallerWatch::initTestCase() {
    // No program opens the guide's type: the entry offers the reader setup.
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
        qputenv(variable, m_Xdg.path().toUtf8());
    QFile::link("/usr/share/mime", m_Xdg.filePath("mime"));
    CTimerFactory::SetScaleForTests(0.001);
    SetWindowFinderForTests(&m_Finder);
    MessageBoxScript::Enable();
}

void TestInstallerWatch::cleanupTestCase() {
    SetWindowFinderForTests(nullptr);
    MessageBoxScript::Clear();
    CTimerFactory::SetScaleForTests(1);
}

// The setup runs until the test lets it end: while it runs the watch ticks every second; once it has gone the
// misses add up and the fourth one ends the watch.
void TestInstallerWatch::processEndsWatch() {
    CTestFolder folder;
    folder.WriteFile("guide.pdf", "%PDF-1.4\n");
    const QString stop = folder.Path("stop");
    folder.WriteFile("setup.sh", "#!/bin/sh\nwhile [ ! -e '" + stop.toUtf8() + "' ]; do sleep 0.02; done\n");
    QFile::setPermissions(folder.Path("setup.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    folder.WriteIni("[Product]\nUserGuide=guide.pdf\nAcrobatReader=setup.sh\n");
    folder.LoadSettings();

    QWidget owner;
    QTimer* timer = CTimerFactory::Create(&owner, 10000, false);
    CUserGuideEntry entry(&owner, timer);
    connect(timer, &QTimer::timeout, &entry, &CUserGuideEntry::Tick);
    MessageBoxScript::SetNextAnswer(IDYES);
    entry.Click();
    QCOMPARE(MessageBoxScript::Shown(),
             QStringList{"Acrobat Reader is not installed. Would you like to install it now?"});
    QVERIFY(timer->isActive());
    QVERIFY(m_Finder.WatchedPid() > 0);

    QTRY_COMPARE(timer->interval(), CTimerFactory::Interval(1000));
    QVERIFY(m_Finder.WatchedRunning());
    folder.WriteFile("stop", "");
    QTRY_VERIFY(!m_Finder.WatchedRunning());
    QTRY_VERIFY(!timer->isActive());
    QCOMPARE(entry.Misses(), 0);
    QCOMPARE(m_Finder.WindowQuestions, 0);
}

void TestInstallerWatch::watchedProcess_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("starts");
    QTest::newRow("runs") << "sleep" << true;
    QTest::newRow("missing program") << "/nonexistent/setup" << false;
}

// A process that is killed counts as gone; one that never started is never running.
void TestInstallerWatch::watchedProcess() {
    QFETCH(QString, program);
    QFETCH(bool, starts);
    CWindowFinder finder;
    QCOMPARE(finder.StartWatched(program, {"30"}), starts);
    QCOMPARE(finder.WatchedRunning(), starts);
    if (!starts)
        return;
    QVERIFY(::kill(static_cast<pid_t>(finder.WatchedPid()), SIGKILL) == 0);
    QTRY_VERIFY(!finder.WatchedRunning());
}

QTEST_MAIN(TestInstallerWatch)
#include "test_installer_watch.moc"
