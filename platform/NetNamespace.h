#pragma once
// Network namespaces, for the tests that need real adapters and real broadcasts: they build their own
// namespaces joined by veth pairs, so nothing they send reaches the machine's own networks.
#include <QString>
#include <QStringList>

namespace NetNamespace {
// Why namespaces cannot be used here (not root, no `ip`), or empty when they can.
QString Unavailable();
// Runs `ip` with the arguments; false (and the command's complaint in *error) unless it exits with 0.
bool RunIp(const QStringList& arguments, QString* error = nullptr);
} // namespace NetNamespace

// Moves the calling thread into a named namespace (one made by `ip netns add`) while it lives. Sockets and
// adapter lists made meanwhile belong to that namespace, and sockets keep it after the scope ends.
class CNetNamespaceScope {
public:
    explicit CNetNamespaceScope(const QString& name);
    ~CNetNamespaceScope();
    CNetNamespaceScope(const CNetNamespaceScope&) = delete;
    CNetNamespaceScope& operator=(const CNetNamespaceScope&) = delete;

    bool Entered() const { return m_Entered; }
    const QString& Error() const { return m_Error; }

private:
    int m_Previous = -1;
    bool m_Entered = false;
    QString m_Error;
};
