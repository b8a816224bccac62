// The installer watch's window lookup by title, against a private X server when one can be started (Xvfb),
// else on the platform the tests run on, where no window is ever found.
#include "platform/WindowFinder.h"

#include <QApplication>
#include <QWidget>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Starts Xvfb on a free display and points the test at it. Returns its process id, or 0 when there is none.
pid_t StartXServer() {
    int fds[2];
    if (pipe(fds) != 0)
        return 0;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string display;
    char c = 0;
    while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        display += c;
    close(fds[0]);
    if (pid <= 0 || display.empty()) {
        if (pid > 0)
            waitpid(pid, nullptr, 0);
        return 0;
    }
    setenv("DISPLAY", (":" + display).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return pid;
}
} // namespace

class TestLauncherWindowFinder : public QObject {
    Q_OBJECT
private slots:
    void findsWindowsByExactTitle();
};

void TestLauncherWindowFinder::findsWindowsByExactTitle() {
    const QString title =
        QString("Adobe Reader 7.0.5 - Setup \u00FC %1").arg(QCoreApplication::applicationPid());
    auto* window = new QWidget();
    window->setWindowTitle(title);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    CWindowFinder finder;
    if (QGuiApplication::platformName() != "xcb") {
        QVERIFY(!finder.TopLevelWindowExists(title));
        QSKIP("no X server: only the 'not found' of other platforms is checked");
    }
    QVERIFY(finder.TopLevelWindowExists(title));
    QVERIFY(!finder.TopLevelWindowExists(title.left(title.size() - 1)));
    QVERIFY(!finder.TopLevelWindowExists(title.toUpper()));
    window->hide(); // hidden, it still exists
    QVERIFY(finder.TopLevelWindowExists(title));
    delete window;
    QTRY_VERIFY(!finder.TopLevelWindowExists(title));
}

int main(int argc, char** argv) {
    const pid_t server = StartXServer();
    int result = 0;
    {
        QApplication app(argc, argv);
        TestLauncherWindowFinder test;
        result = QTest::qExec(&test, argc, argv);
    }
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    return result;
}

#include "test_launcher_window_finder.moc"
