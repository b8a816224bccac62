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
