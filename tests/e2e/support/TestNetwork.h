#pragma once
// The test network of one test run: scripts/netns with a suffix of the run's own ("-<tag><pid>"), so tests
// running at once each have their namespaces, and clean-up of what crashed runs left behind.
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs scripts/netns ACTION SUFFIX; its output, or "FAILED: " and its output.
QString RunNetns(const QString& action, const QString& suffix);
// The names of the namespaces that exist now.
QStringList Namespaces();
// Deletes the namespaces of earlier runs of a test (suffix "-<tag><pid>...") whose process has ended.
void RemoveStaleNamespaces(char tag);

// The two namespaces of one test run, named "apwiz-host-<tag><pid>" and "apwiz-dev-<tag><pid>".
struct CTestNetwork {
    // Removes what crashed runs of the same test left, then creates this run's namespaces. Empty when they
    // are up, else what went wrong.
    QString Up(char tag);
    // Deletes them (nothing when Up never ran). Empty when done, else what went wrong.
    QString Down();

    QString Suffix;
    QString Host;
    QString Dev;
};

// The devsim program running inside a namespace until destroyed.
class CDevsimProcess {
public:
    CDevsimProcess(const QString& ns, const QStringList& args);
    ~CDevsimProcess();
    CDevsimProcess(const CDevsimProcess&) = delete;
    CDevsimProcess& operator=(const CDevsimProcess&) = delete;
    // It printed that it listens.
    bool Ready() const { return m_Ready; }

private:
    QProcess m_Process;
    bool m_Ready = false;
};
