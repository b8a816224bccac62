// An installed program: started through symlinks it still finds its files beside its real binary, and in a
// folder the user may not write, its log switch moves to the user's own state folder.
#include "core/Debug.h"
#include "platform/Program.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes a folder read-only for this process. Root writes through permission bits, so as root the folder is
// bound read-only onto itself inside a private mount namespace of this test process.
class CReadOnlyFolder {
public:
    explicit CReadOnlyFolder(const QString& path) : m_Path(QFile::encodeName(path)) {
        if (::geteuid() != 0) {
            m_Ok = QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
            return;
        }
        m_Mounted = ::unshare(CLONE_NEWNS) == 0 &&
                    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                    ::mount(m_Path, m_Path, nullptr, MS_BIND, nullptr) == 0;
        m_Ok = m_Mounted && ::mount(nullptr, m_Path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~CReadOnlyFolder() {
        if (m_Mounted)
            ::umount(m_Path);
        else
            QFile::setPermissions(QString::fromLocal8Bit(m_Path),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool Ok() const { return m_Ok; }

private:
    QByteArray m_Path;
    bool m_Mounted = false;
    bool m_Ok = false;
};
} // namespace

class TestProgramFolder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void userStateFolder_data();
    void userStateFolder();
    void logInUserFolderWhenProgramFolderReadOnly();
    void writableProgramFolderKeepsItsLog();
    void noLogFileNoLog();
    void programFoundThroughSymlinks_data();
    void programFoundThroughSymlinks();

private:
    QString StatePath() const { return m_State->path(); }
    std::unique_ptr<QTemporaryDir> m_State;
};

// Each case gets an empty state folder of its own.
void TestProgramFolder::init() {
    m_State = std::make_unique<QTemporaryDir>();
    qputenv("XDG_STATE_HOME", QFile::encodeName(StatePath()));
}

void TestProgramFolder::userStateFolder_data() {
    QTest::addColumn<QString>("xdgStateHome");
    QTest::addColumn<QString>("expected");
    const QString home = QDir::homePath();
    QTest::newRow("set") << "/var/tmp/state/"
                         << "/var/tmp/state/apwizard";
    QTest::newRow("unset") << "" << home + "/.local/state/apwizard";
    QTest::newRow("relative is ignored") << "state" << home + "/.local/state/apwizard";
}

void TestProgramFolder::userStateFolder() {
    QFETCH(QString, xdgStateHome);
    QFETCH(QString, expected);
    qputenv("XDG_STATE_HOME", QFile::encodeName(xdgStateHome));
    QCOMPARE(UserStateFolder(), expected);
}

void TestProgramFolder::logInUserFolderWhenProgramFolderReadOnly() {
    CTestFolder folder;
    const QString userLog = StatePath() + "/apwizard/apwizard.Log";
    QVERIFY(QDir().mkpath(StatePath() + "/apwizard"));
    QVERIFY(QFile(userLog).open(QIODevice::WriteOnly));
    CReadOnlyFolder readOnly(folder.Path(""));
    if (!readOnly.Ok())
        QSKIP("cannot make a folder read-only here (needs root with mount rights, or a non-root user)");
    QVERIFY(!FolderIsWritable(folder.Path("")));
    {
        CDebug log(folder.ProgramPath());
        QVERIFY(log.IsOn());
        QCOMPARE(log.LogPath(), userLog);
        log.Log("from a read-only folder");
    }
    const QByteArray text = ReadAll(userLog);
    QVERIFY2(text.contains("== START LOG ==") && text.contains("from a read-only folder"), text.constData());
}

void TestProgramFolder::writableProgramFolderKeepsItsLog() {
    // The user folder counts only when the program folder cannot hold the log: a product folder keeps its
    // rule.
    CTestFolder folder;
    const QString userLog = StatePath() + "/apwizard/apwizard.Log";
    QVERIFY(QDir().mkpath(StatePath() + "/apwizard"));
    QVERIFY(QFile(userLog).open(QIODevice::WriteOnly));
    {
        CDebug log(folder.ProgramPath());
        QVERIFY(!log.IsOn());
        QCOMPARE(log.LogPath(), folder.Path("apwizard.Log"));
    }
    QCOMPARE(ReadAll(userLog), QByteArray());
}

void TestProgramFolder::noLogFileNoLog() {
    CTestFolder folder;
    CReadOnlyFolder readOnly(folder.Path(""));
    if (!readOnly.Ok())
        QSKIP("cannot make a folder read-only here (needs root with mount rights, or a non-root user)");
    {
        CDebug log(folder.ProgramPath());
        QVERIFY(!log.IsOn());
        // Where the user creates the file to switch the log on.
        QCOMPARE(log.LogPath(), StatePath() + "/apwizard/apwizard.Log");
    }
    QVERIFY(!QFileInfo::exists(StatePath() + "/apwizard"));
}

void TestProgramFolder::programFoundThroughSymlinks_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("absolute link") << "ABS";
    QTest::newRow("relative link") << "../product/apwizard-cli";
    QTest::newRow("link to a link") << "apwizard-cli-abs";
}

void TestProgramFolder::programFoundThroughSymlinks() {
    QFETCH(QString, target);
    // bin/ holds the links, product/ the real program with its log switch beside it.
    QTemporaryDir root;
    const QString product = root.path() + "/product", bin = root.path() + "/bin";
    QVERIFY(QDir().mkpath(product) && QDir().mkpath(bin));
    QVERIFY(QFile::copy(APWIZ_BINARY_DIR "/cli/apwizard-cli", product + "/apwizard-cli"));
    QVERIFY(QFile(product + "/apwizard-cli.Log").open(QIODevice::WriteOnly));
    QVERIFY(QFile::link(product + "/apwizard-cli", bin + "/apwizard-cli-abs"));
    const QString link = bin + "/apwizard-cli";
    QVERIFY(QFile::link(target == "ABS" ? product + "/apwizard-cli" : target, link));

    QProcess cli;
    cli.start(link, {"--help"});
    QVERIFY(cli.waitForFinished(20000));
    QCOMPARE(cli.exitCode(), 0);
    QVERIFY(ReadAll(product + "/apwizard-cli.Log").contains("== START LOG =="));
    QVERIFY(!QFileInfo::exists(bin + "/apwizard-cli.Log"));
}

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "test_program_folder.moc"
