#pragma once
// Explains a search for devices: which adapters it used and why others were skipped, what went out and what
// came back on each, and what on this host can keep a device's answer away (reverse-path filtering, the
// firewall, a device in another subnet). The command line's "doctor" and the device list page share it.
#include "platform/NetAdapters.h"
#include "protocol/TFormUDP.h"

#include <QPointer>
#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

struct CFinding {
    QString Key;     // the [Message] key its text comes from
    QString Adapter; // the adapter it is about; empty when about the host or the whole search
    QString Text;
};

// What the host looks like; read from the system, or given by tests.
struct CHostFacts {
    std::vector<CAdapterState> Adapters;
    std::vector<QString> Chosen;           // the adapters the engine was given
    std::map<QString, int> RpFilter;       // per adapter name; missing when unreadable
    std::optional<uint64_t> RpDropsBefore; // the reverse-path filter's drop counter around the search
    std::optional<uint64_t> RpDropsAfter;
    std::optional<CFirewallRules> Firewall; // read only when some adapter heard nothing

    static CHostFacts Read(AdapterPolicy policy, bool readFirewall);
};

class CNetDoctor {
public:
    // Watches the engine's datagrams until destroyed.
    explicit CNetDoctor(TFormUDP& engine);
    ~CNetDoctor();
    CNetDoctor(const CNetDoctor&) = delete;
    CNetDoctor& operator=(const CNetDoctor&) = delete;

    // The engine watched; nothing once it is gone.
    TFormUDP* Engine() const { return m_Engine; }
    // Call just before a search starts: what the last one saw is forgotten.
    void SearchStarting();
    // Call when it has ended, so drops counted later are not put down to it.
    void SearchEnded();
    // After the search: one finding a line, in the order a person reads them. Nothing once the engine is
    // gone.
    std::vector<CFinding> Examine();

private:
    void Seen(const CDatagramSeen& datagram);

    QPointer<TFormUDP> m_Engine;
    std::vector<std::pair<QString, CDatagramSeen>>
        m_Heard; // by adapter name: sockets do not outlive a search
    std::optional<uint64_t> m_RpDropsBefore;
    std::optional<uint64_t> m_RpDropsAfter;
};
