/*
 * Creates and deletes a test run's network namespaces through the scripts/netns program. Their
 * names carry a suffix made of a tag and the process id. Before creating them, it deletes any
 * namespaces whose owning process no longer exists. CDevsimProcess starts the simulator inside a
 * namespace with ip netns exec and counts it ready once it prints that it listens. On destruction
 * it asks the simulator to quit before killing it.
 */
#include "tests/e2e/support/TestNetwork.h"

#include <QFile>
#include <QRegularExpression>
#include <unistd.h>

QString RunNetns(const QString& action, const QString& suffix) {
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral(APWIZ_SCRIPTS_DIR "/netns"), {action, suffix});
    // The script gets up to 60 seconds. A timeout or a nonzero exit produces the "FAILED: " prefix
    // that callers test for.
    if (!script.waitForFinished(60000) || script.exitCode() != 0)
        return QStringLiteral("FAILED: ") + QString::fromLocal8Bit(script.readAll());
    return QString::fromLocal8Bit(script.readAll());
}

QStringList Namespaces() {
    QProcess ip;
    ip.start(QStringLiteral("ip"), {"netns", "list"});
    ip.waitForFinished();
    QStringList names;
    for (const QString& line : QString::fromLocal8Bit(ip.readAll()).split('\n', Qt::SkipEmptyParts))
        names << line.section(' ', 0, 0);
    return names;
}

void RemoveStaleNamespaces(char tag) {
    // For apwiz-dev-c4242, group 1 is "-c4242" and group 2 is 4242; when /proc/4242 does not
    // exist, that suffix is brought down.
    const QRegularExpression ours(QStringLiteral("^apwiz-(?:host|dev)(-%1(\\d+)[A-Za-z]*)$").arg(QChar(tag)));
    for (const QString& name : Namespaces()) {
        const QRegularExpressionMatch match = ours.match(name);
        if (match.hasMatch() && !QFile::exists("/proc/" + match.captured(2)))
            RunNetns("down", match.captured(1));
    }
}

QString CTestNetwork::Up(char tag) {
    RemoveStaleNamespaces(tag);
    Suffix = QStringLiteral("-%1%2").arg(QChar(tag)).arg(getpid());
    Host = "apwiz-host" + Suffix;
    Dev = "apwiz-dev" + Suffix;
    const QString up = RunNetns("up", Suffix);
    return up.startsWith("FAILED") ? up : QString();
}

QString CTestNetwork::Down() {
    if (Suffix.isEmpty())
        return {};
    const QString down = RunNetns("down", Suffix);
    Suffix.clear();
    return down.startsWith("FAILED") ? down : QString();
}

CDevsimProcess::CDevsimProcess(const QString& ns, const QStringList& args) {
    m_Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_Process.start(QStringLiteral("ip"), QStringList{"netns", "exec", ns, APWIZ_DEVSIM_PROGRAM} + args);
    // Output is read until the phrase appears or ten seconds pass without output; otherwise
    // m_Ready stays false.
    while (m_Process.waitForReadyRead(10000))
        if (m_Process.readAll().contains("listening on port")) {
            m_Ready = true;
            break;
        }
}

CDevsimProcess::~CDevsimProcess() {
    m_Process.write("quit\n");
    if (!m_Process.waitForFinished(5000)) {
        m_Process.kill();
        m_Process.waitForFinished();
    }
}
