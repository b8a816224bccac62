/*
 * Turns one device search into readable findings. CNetDoctor records every datagram the engine
 * reports, filed by the adapter of the socket it came on, and reads the reverse-path drop counter
 * as a search starts and ends. Examine gathers host facts: adapter states, rp_filter per adapter,
 * the chosen adapters, and the nft ruleset only when some adapter found no device. It hands them
 * with the heard datagrams to a CExamination, whose Run reports adapters, then each socket's
 * search, then the counter, the firewall and the totals. Each text comes through Say with a
 * built-in default.
 */
#include "protocol/NetDoctor.h"

#include "core/GlobalVar.h"
#include "core/Utils.h"
#include "protocol/FirewallCheck.h"

#include <algorithm>

namespace {
// A message key with its default text; its %1, %2 ... placeholders are filled by CReport::Add in
// argument order.
struct CText {
    const char* Key;
    const char* Default;
};

// Why an adapter was left out of the search.
CText SkipText(AdapterSkip skip) {
    switch (skip) {
    case AdapterSkip::Down:
        return {"DR_AdapterDown",
                "%1: skipped, the adapter is down. If the device is connected to it, bring it "
                "up (ip link set %1 up)."};
    case AdapterSkip::NoCarrier:
        return {"DR_AdapterNoCarrier", "%1: skipped, no link (no cable, or the other end is switched off). "
                                       "Check the cable and that the device is on."};
    case AdapterSkip::Loopback:
        return {"DR_AdapterLoopback", "%1: skipped, the loopback adapter never reaches a device."};
    case AdapterSkip::NotLoopback:
        return {"DR_AdapterNotLoopback", "%1: skipped, the demo searches on the loopback adapter only."};
    case AdapterSkip::NoBroadcast:
        return {"DR_AdapterNoBroadcast", "%1: skipped, it cannot broadcast (a VPN or point-to-point link). "
                                         "Connect the device to an Ethernet or wireless LAN adapter."};
    case AdapterSkip::None:
        break;
    }
    return {"DR_AdapterNotChosen", "%1: skipped, not among the adapters chosen for the search."};
}

// Both length checks share one key, so Drops reports them in one line. Ok reaches the last line: a
// datagram that passed every check yet is not an answer to the search.
CText DropText(RecvCheck check) {
    switch (check) {
    case RecvCheck::FailLength:
    case RecvCheck::FailTotalLength:
        return {"DR_WhyLength", "wrong length"};
    case RecvCheck::FailMagic:
        return {"DR_WhyMagic", "foreign magic"};
    case RecvCheck::FailVersion:
        return {"DR_WhyVersion", "not ours (unknown version)"};
    case RecvCheck::FailOwnRequest:
        return {"DR_WhyEcho", "our own echo"};
    case RecvCheck::FailPeer:
        return {"DR_WhyPeer", "not ours (another device)"};
    case RecvCheck::Ok:
        break;
    }
    return {"DR_WhyUnexpected", "not an answer to the search"};
}

// Looks up the text by Key through g_Var, passing Default along.
QString Say(const CText& text) {
    return g_Var.Message(text.Key, text.Default);
}

// The findings of one examination, each with its text from the settings file filled in.
class CReport {
public:
    // adapter goes into the finding only, so callers that name the adapter in the text pass it
    // again as a format argument. arg is applied only when there are arguments, so a text without
    // placeholders is kept as it is.
    template <typename... Args> void Add(const CText& text, const QString& adapter, const Args&... args) {
        QString line = Say(text);
        if constexpr (sizeof...(args) > 0)
            line = line.arg(args...);
        m_Findings.push_back({text.Key, adapter, line});
    }
    // Moves the findings out; Run calls it last.
    std::vector<CFinding> Take() { return std::move(m_Findings); }

private:
    std::vector<CFinding> m_Findings;
};

// Two addresses share a network when their masked parts agree. With mask 0xFFFFFF00, addresses
// differing only in the lowest byte are in one subnet; a difference above it is not.
bool InSubnet(uint32_t address, uint32_t local, uint32_t mask) {
    return (address & mask) == (local & mask);
}

// An adapter has IPv4 when one of its addresses parses to a non-zero value.
bool HasIPv4(const CAdapterInfo& adapter) {
    return std::any_of(adapter.Addresses.begin(), adapter.Addresses.end(),
                       [](const CAdapterAddress& a) { return IPv4FromText(a.IPText) != 0; });
}

QString Number(uint64_t n) {
    return QString::number(n);
}

// With a handle the drop is a rule, which "nft -a" lists with its handle; without one, the chain's
// policy does it.
QString FirewallPlace(const CFirewallDrop& drop) {
    if (drop.Handle)
        return Say({"DR_FwRule", "table %1 %2, chain %3, rule handle %4"})
            .arg(drop.Family, drop.Table, drop.Chain, Number(uint64_t(*drop.Handle)));
    return Say({"DR_FwPolicy", "table %1 %2, chain %3, by its policy"})
        .arg(drop.Family, drop.Table, drop.Chain);
}

// Everything one examination looks at.
class CExamination {
public:
    // Copies the engine's device list and socket pointers once, so all findings describe one fixed
    // picture. The port is the first socket's bound port, or the engine's configured LocalPort
    // when no socket is open. e, f and m_Heard are references that must outlive the examination.
    CExamination(const TFormUDP& engine, const CHostFacts& facts,
                 const std::vector<std::pair<QString, CDatagramSeen>>& heard)
        : e(engine), f(facts), m_Heard(heard) {
        e.GetDevList(m_Devices);
        const std::vector<const CUDPSocket*> sockets = e.Sockets();
        m_Sockets.assign(sockets.begin(), sockets.end());
        m_Port = m_Sockets.empty() ? TFormUDP::Network().LocalPort : m_Sockets.front()->Port;
    }

    std::vector<CFinding> Run();
    // Whether some adapter in use heard no device: then the firewall is worth reading.
    bool SomeAdapterSilent() const;

private:
    const CUDPSocket* SocketOn(const QString& adapter) const;
    std::vector<DeviceRecord> DevicesOn(const CUDPSocket& socket) const;
    void Adapter(const CAdapterState& state);
    void Search(const CUDPSocket& socket);
    void Drops(const CUDPSocket& socket);
    void ReversePath(const CUDPSocket& socket, bool silent);
    void Firewall();

    const TFormUDP& e;
    const CHostFacts& f;
    const std::vector<std::pair<QString, CDatagramSeen>>& m_Heard;
    std::vector<DeviceRecord> m_Devices;
    std::vector<const CUDPSocket*> m_Sockets;
    uint16_t m_Port = 0;
    CReport m_Report;
};

// The first socket tied to the adapter of that name, or nullptr.
const CUDPSocket* CExamination::SocketOn(const QString& adapter) const {
    const auto it = std::find_if(m_Sockets.begin(), m_Sockets.end(),
                                 [&](const CUDPSocket* s) { return s->AdapterName == adapter; });
    return it == m_Sockets.end() ? nullptr : *it;
}

// A device belongs to a socket when the local address it was found through equals the socket's
// adapter address.
std::vector<DeviceRecord> CExamination::DevicesOn(const CUDPSocket& socket) const {
    std::vector<DeviceRecord> on;
    std::copy_if(m_Devices.begin(), m_Devices.end(), std::back_inserter(on),
                 [&](const DeviceRecord& d) { return d.LocalIP == IPv4FromText(socket.IPText); });
    return on;
}

// True when no socket is open or some socket found no device; Examine uses it to decide whether
// the firewall is worth reading.
bool CExamination::SomeAdapterSilent() const {
    return m_Sockets.empty() || std::any_of(m_Sockets.begin(), m_Sockets.end(),
                                            [this](const CUDPSocket* s) { return DevicesOn(*s).empty(); });
}

// Gives one line per adapter, the first that applies: in use, skipped by its state, not given to
// the engine, or without IPv4. An adapter passing all of these yet without a socket means its port
// could not be opened.
void CExamination::Adapter(const CAdapterState& state) {
    const QString& name = state.Info.Name;
    if (const CUDPSocket* socket = SocketOn(name))
        return m_Report.Add({"DR_AdapterUsed", "%1: used for the search (address %2, mask %3)."}, name, name,
                            socket->IPText, socket->MaskText);
    if (state.Skip != AdapterSkip::None)
        return m_Report.Add(SkipText(state.Skip), name, name);
    const bool chosen = std::find(f.Chosen.begin(), f.Chosen.end(), name) != f.Chosen.end();
    if (!chosen)
        return m_Report.Add(SkipText(AdapterSkip::None), name, name);
    if (!HasIPv4(state.Info))
        return m_Report.Add({"DR_AdapterNoIPv4",
                             "%1: skipped, it has no IPv4 address. Give it one in the "
                             "device's subnet (by DHCP, or ip addr add ADDRESS/24 dev %1)."},
                            name, name);
    m_Report.Add({"DR_AdapterNoSocket",
                  "%1: skipped, port %2 could not be opened on it; another program may be using the port."},
                 name, name, QString::number(m_Port));
}

// Reports in this order: whether the search went out, meaning the system took at least one
// datagram, then each device and whether it lies outside the subnet. Then come dropped datagrams,
// silence, and last the reverse-path hint, given only when no device was found.
void CExamination::Search(const CUDPSocket& socket) {
    const QString& name = socket.AdapterName;
    if (socket.SentCount > 0)
        m_Report.Add({"DR_Sent", "%1: the search went out from %2."}, name, name, socket.IPText);
    else
        m_Report.Add({"DR_SendFailed", "%1: the system refused to send the search."}, name, name);
    const std::vector<DeviceRecord> devices = DevicesOn(socket);
    for (const DeviceRecord& d : devices) {
        const QString device = QString::fromUtf8(TextOf(d.Name).data(), qsizetype(TextOf(d.Name).size()));
        m_Report.Add({"DR_DeviceFound", "Device found on %1: %2 (%3) at %4."}, name, name, device,
                     MacToStr(d.MAC), IPv4ToText(d.IP));
        // An answer from outside the subnet still counts as found; the extra line explains why
        // other tools cannot reach the device.
        if (!InSubnet(d.IP, d.LocalIP, d.LocalMask))
            m_Report.Add(
                {"DR_OtherSubnet",
                 "%1: device %2 answered from %3, outside the adapter's subnet (%4, mask %5). The "
                 "wizard can still set it up, but to reach it otherwise (its web page, ping) give %1 "
                 "an address in the device's subnet as well, or give the device an address in the "
                 "adapter's subnet."},
                name, name, MacToStr(d.MAC), IPv4ToText(d.IP), socket.IPText, socket.MaskText);
    }
    Drops(socket);
    // Every datagram heard on this adapter counts, dropped ones too, so "nothing came back" means
    // nothing arrived at all.
    const bool heardAny =
        std::any_of(m_Heard.begin(), m_Heard.end(), [&](const auto& h) { return h.first == name; });
    if (!heardAny)
        m_Report.Add({"DR_NothingBack", "%1: nothing came back."}, name, name);
    ReversePath(socket, devices.empty());
}

// One line per sender and reason; a device answering twice is no fault.
void CExamination::Drops(const CUDPSocket& socket) {
    // Holds the (sender, reason key) pairs already reported, so each pair gives one line however
    // many datagrams it covers.
    std::vector<std::pair<QString, const char*>> said;
    for (const auto& [adapter, seen] : m_Heard) {
        const bool answer = seen.Check == RecvCheck::Ok && seen.Command == CMD_DISCOVER;
        if (adapter != socket.AdapterName || answer)
            continue;
        const CText why = DropText(seen.Check);
        const std::pair<QString, const char*> key{seen.Sender, why.Key};
        if (std::find(said.begin(), said.end(), key) != said.end())
            continue;
        said.push_back(key);
        // Counts every non-answer from this sender on this adapter with the same reason key. For
        // example, three echoes of the host's own search give one line saying 3 datagram(s).
        const auto count = std::count_if(m_Heard.begin(), m_Heard.end(), [&](const auto& h) {
            const bool same = h.first == adapter && h.second.Sender == seen.Sender;
            return same && DropText(h.second.Check).Key == why.Key &&
                   !(h.second.Check == RecvCheck::Ok && h.second.Command == CMD_DISCOVER);
        });
        m_Report.Add({"DR_Dropped", "%1: %2 datagram(s) from %3 dropped: %4."}, adapter, adapter,
                     Number(uint64_t(count)), seen.Sender, Say(why));
    }
}

// Speaks only for an adapter that found no device and whose rp_filter was read as 1, strict mode;
// other values and unread adapters give no line.
void CExamination::ReversePath(const CUDPSocket& socket, bool silent) {
    const auto mode = f.RpFilter.find(socket.AdapterName);
    if (!silent || mode == f.RpFilter.end() || mode->second != 1)
        return;
    m_Report.Add(
        {"DR_RpFilter",
         "%1: strict reverse-path filtering is on (rp_filter=%2), so the answer of a device in another "
         "subnet is dropped before the wizard sees it. To let it through: sysctl -w "
         "net.ipv4.conf.all.rp_filter=0 net.ipv4.conf.%1.rp_filter=0 (or =2, loose, when the host "
         "has a default route)."},
        socket.AdapterName, socket.AdapterName, QString::number(mode->second));
}

// No ruleset gives no line, and a read error gives one "could not be checked" line. Only adapters
// with no device are checked, each with a reply from the engine's device port to m_Port, and
// unreadable JSON stops everything with one line. A certain drop gets a rule to insert, an
// uncertain one a command to list the chain; no drop at all gives the ok line.
void CExamination::Firewall() {
    if (!f.Firewall)
        return;
    const QString port = QString::number(m_Port);
    const CText unknown{
        "DR_FirewallUnknown",
        "The firewall could not be checked (%1). As root, nft list ruleset shows its rules; one "
        "that drops UDP datagrams to port %2 keeps the device's answers away."};
    if (!f.Firewall->Error.isEmpty())
        return m_Report.Add(unknown, {}, f.Firewall->Error, port);
    bool dropping = false;
    for (const CUDPSocket* socket : m_Sockets) {
        if (!DevicesOn(*socket).empty())
            continue;
        const QString& name = socket->AdapterName;
        const CFirewallResult result =
            FindReplyDrop(f.Firewall->Json, {name, m_Port, TFormUDP::Network().DevicePort});
        if (result.Parse != FirewallParse::Ok)
            return m_Report.Add(unknown, {}, QStringLiteral("nft gave no readable ruleset"), port);
        if (!result.Drop)
            continue;
        dropping = true;
        const CFirewallDrop& drop = *result.Drop;
        const QString chain = QStringList{drop.Family, drop.Table, drop.Chain}.join(' ');
        if (drop.Certain)
            m_Report.Add({"DR_Firewall", "%1: the firewall drops UDP datagrams to port %2 (%3), so the "
                                         "device's answers never reach the wizard. Allow them, for example: "
                                         "nft insert rule %4 iifname \"%1\" udp dport %2 accept"},
                         name, name, port, FirewallPlace(drop), chain);
        else
            m_Report.Add({"DR_FirewallMaybe", "%1: a firewall rule may drop UDP datagrams to port %2 (%3), "
                                              "depending on the sender. See it with: nft -a list chain %4"},
                         name, name, port, FirewallPlace(drop), chain);
    }
    if (!dropping)
        m_Report.Add({"DR_FirewallOk", "The firewall lets UDP datagrams to port %1 through."}, {}, port);
}

// The firewall is checked only with a socket open, since its port and adapters come from the
// sockets; the totals come last.
std::vector<CFinding> CExamination::Run() {
    for (const CAdapterState& state : f.Adapters)
        Adapter(state);
    if (m_Sockets.empty())
        m_Report.Add({"DR_NoAdapter",
                      "No adapter can search for the device: connect the device to an Ethernet "
                      "adapter that is up and has an IPv4 address."},
                     {});
    for (const CUDPSocket* socket : m_Sockets)
        Search(*socket);
    // Reports only when both counter readings exist and the count grew; 10 before and 13 after
    // gives 3. Checking that it grew first keeps the unsigned subtraction from wrapping.
    if (f.RpDropsBefore && f.RpDropsAfter && *f.RpDropsAfter > *f.RpDropsBefore)
        m_Report.Add({"DR_RpDropped",
                      "The reverse-path filter dropped %1 datagram(s) during the search: a device "
                      "in another subnet probably answered."},
                     {}, Number(*f.RpDropsAfter - *f.RpDropsBefore));
    if (!m_Sockets.empty())
        Firewall();
    if (m_Devices.empty())
        m_Report.Add({"DR_NoDevice", "No device found."}, {});
    else
        m_Report.Add({"DR_Found", "%1 device(s) found."}, {}, Number(m_Devices.size()));
    return m_Report.Take();
}
} // namespace

// rp_filter is kept only for adapters where it could be read. RpDropsAfter is read now, but
// Examine puts in the reading from the search's start, and the one from its end when SearchEnded
// was called.
CHostFacts CHostFacts::Read(AdapterPolicy policy, bool readFirewall) {
    CHostFacts facts;
    facts.Adapters = GetAdapterStates(policy);
    for (const CAdapterState& state : facts.Adapters)
        if (const std::optional<int> mode = ReversePathFilter(state.Info.Name))
            facts.RpFilter[state.Info.Name] = *mode;
    facts.RpDropsAfter = ReversePathDrops();
    if (readFirewall)
        facts.Firewall = ReadFirewallRules();
    return facts;
}

// The observer captures this; the destructor clears it, so the engine cannot call Seen on a
// destroyed doctor.
CNetDoctor::CNetDoctor(TFormUDP& engine) : m_Engine(&engine) {
    engine.SetDatagramObserver([this](const CDatagramSeen& seen) { Seen(seen); });
}

// m_Engine is a QPointer, so it is null when the engine was destroyed first, and then there is
// nothing to clear.
CNetDoctor::~CNetDoctor() {
    if (m_Engine)
        m_Engine->SetDatagramObserver({});
}

// With the end reading reset, an Examine without a later SearchEnded uses the counter as read at
// Examine time.
void CNetDoctor::SearchStarting() {
    m_Heard.clear();
    m_RpDropsBefore = ReversePathDrops();
    m_RpDropsAfter.reset();
}

void CNetDoctor::SearchEnded() {
    m_RpDropsAfter = ReversePathDrops();
}

// A datagram with no socket is filed under an empty adapter name.
void CNetDoctor::Seen(const CDatagramSeen& datagram) {
    m_Heard.emplace_back(datagram.Socket ? datagram.Socket->AdapterName : QString(), datagram);
}

// The chosen adapters come from AdapterSource when it is set, else from the engine's adapter
// policy. If neither gives a list, Chosen stays empty and every adapter not skipped for another
// reason reads as not chosen. The first examination, with empty host facts, only decides whether
// to read the firewall, as that depends on the engine's sockets and devices alone.
std::vector<CFinding> CNetDoctor::Examine() {
    if (!m_Engine)
        return {};
    const CEngineNetwork& network = TFormUDP::Network();
    const std::optional<CAdapterList> chosen =
        network.AdapterSource ? network.AdapterSource() : GetAdapterList(network.Adapters);
    CHostFacts none;
    const bool readFirewall = CExamination(*m_Engine, none, m_Heard).SomeAdapterSilent();
    CHostFacts facts = CHostFacts::Read(network.Adapters, readFirewall);
    facts.RpDropsBefore = m_RpDropsBefore;
    if (m_RpDropsAfter)
        facts.RpDropsAfter = m_RpDropsAfter;
    for (const CAdapterInfo& adapter : chosen.value_or(CAdapterList()))
        facts.Chosen.push_back(adapter.Name);
    return CExamination(*m_Engine, facts, m_Heard).Run();
}
