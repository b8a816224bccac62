/*
 * Lists the system's network adapters with their IPv4 addresses, MAC and default gateway, and
 * marks each with the reason it cannot be used under the chosen policy. Gateways come from parsing
 * /proc/net/route, the reverse-path filter setting and its drop count from other /proc files, and
 * firewall rules from running nft. GetHostAddress then picks one address with its mask, gateway
 * and MAC out of an adapter list.
 */
#include "platform/NetAdapters.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>
#include <QtEndian>
#include <algorithm>

namespace {
// The first failing check is the reason given: under LoopbackOnly any other adapter is NotLoopback
// even when down; otherwise the adapter must be up and have carrier, and outside LoopbackOnly it
// must also not be loopback and must support broadcast.
AdapterSkip SkipReason(const QNetworkInterface& iface, AdapterPolicy policy) {
    const auto flags = iface.flags();
    const bool loopback = flags.testFlag(QNetworkInterface::IsLoopBack);
    // With loopback alone the state of other adapters does not matter.
    if (policy == AdapterPolicy::LoopbackOnly && !loopback)
        return AdapterSkip::NotLoopback;
    if (!flags.testFlag(QNetworkInterface::IsUp))
        return AdapterSkip::Down;
    // A link without carrier still lists its address.
    if (!flags.testFlag(QNetworkInterface::IsRunning))
        return AdapterSkip::NoCarrier;
    if (policy == AdapterPolicy::LoopbackOnly)
        return AdapterSkip::None;
    if (loopback)
        return AdapterSkip::Loopback;
    return flags.testFlag(QNetworkInterface::CanBroadcast) ? AdapterSkip::None : AdapterSkip::NoBroadcast;
}

// An address that does not split on colons into exactly as many parts as AdapterMAC has bytes
// leaves the MAC all zero; a part that is not hex becomes 0.
AdapterMAC MACOf(const QNetworkInterface& iface) {
    AdapterMAC mac{};
    const QStringList parts = iface.hardwareAddress().split(':');
    if (parts.size() != int(mac.size()))
        return mac;
    for (std::size_t n = 0; n < mac.size(); ++n)
        mac[n] = static_cast<uint8_t>(parts[int(n)].toUInt(nullptr, 16));
    return mac;
}

CAdapterInfo AdapterOf(const QNetworkInterface& iface, const QMap<QString, uint32_t>& gateways) {
    CAdapterInfo info;
    info.Name = iface.name();
    info.Description = iface.humanReadableName();
    info.MAC = MACOf(iface);
    for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
        if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        info.Addresses.push_back({entry.ip().toString(), entry.netmask().toString()});
    }
    info.GatewayText = IPv4ToText(gateways.value(info.Name, 0));
    return info;
}

uint32_t Hex32(const QByteArray& text, bool* ok) {
    return text.toUInt(ok, 16);
}

// Files under /proc are sequential: readAll, not size().
std::optional<QByteArray> ReadProcFile(const QString& path) {
    QFile file(path);
    // nullopt marks an unreadable file, as opposed to an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// A missing route table gives empty text, from which DefaultGateways finds no gateways.
QByteArray ReadRouteTable() {
    return ReadProcFile("/proc/net/route").value_or(QByteArray());
}

// Sorting by index gives a steady order that follows the kernel's interface numbering.
QList<QNetworkInterface> InterfacesInIndexOrder() {
    QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    std::sort(all.begin(), all.end(),
              [](const QNetworkInterface& a, const QNetworkInterface& b) { return a.index() < b.index(); });
    return all;
}

// A missing file or a value that is not an integer gives nullopt; trimmed drops the trailing
// newline first.
std::optional<int> ReadRpFilter(const QString& conf) {
    bool ok = false;
    const int mode = ReadProcFile("/proc/sys/net/ipv4/conf/" + conf + "/rp_filter")
                         .value_or(QByteArray())
                         .trimmed()
                         .toInt(&ok);
    return ok ? std::optional<int>(mode) : std::nullopt;
}
} // namespace

// nullopt only when the system reports no interfaces at all; an empty list means adapters exist
// but every one was skipped.
std::optional<CAdapterList> GetAdapterList(AdapterPolicy policy) {
    const std::vector<CAdapterState> states = GetAdapterStates(policy);
    if (states.empty())
        return std::nullopt;
    CAdapterList list;
    for (const CAdapterState& state : states)
        if (state.Skip == AdapterSkip::None)
            list.push_back(state.Info);
    return list;
}

std::vector<CAdapterState> GetAdapterStates(AdapterPolicy policy) {
    const QMap<QString, uint32_t> gateways = DefaultGateways(ReadRouteTable());
    std::vector<CAdapterState> states;
    for (const QNetworkInterface& iface : InterfacesInIndexOrder())
        states.push_back({AdapterOf(iface, gateways), SkipReason(iface, policy)});
    return states;
}

std::optional<int> ReversePathFilter(const QString& ifname) {
    // Names that could leave the conf directory, with a slash or a leading dot, are refused before
    // any path is built.
    if (ifname.isEmpty() || ifname.contains('/') || ifname.startsWith('.'))
        return std::nullopt;
    const std::optional<int> own = ReadRpFilter(ifname);
    const std::optional<int> all = ReadRpFilter("all");
    if (!own || !all)
        return std::nullopt;
    // The kernel applies the larger of the adapter's value and the "all" value: own 0 with all 2
    // gives 2.
    return std::max(*own, *all);
}

std::optional<uint64_t> ReversePathDrops() {
    const std::optional<QByteArray> netstat = ReadProcFile("/proc/net/netstat");
    return netstat ? ReversePathDropsIn(*netstat) : std::nullopt;
}

// Pairs of lines: "TcpExt: name name ..." then "TcpExt: value value ...".
std::optional<uint64_t> ReversePathDropsIn(const QByteArray& netstat) {
    const QList<QByteArray> lines = netstat.split('\n');
    // Each line is paired with the next; a pair counts only when both have the same number of
    // fields and the same leading prefix field.
    for (qsizetype n = 0; n + 1 < lines.size(); ++n) {
        const QList<QByteArray> names = lines[n].simplified().split(' ');
        const QList<QByteArray> values = lines[n + 1].simplified().split(' ');
        if (names.isEmpty() || values.size() != names.size() || names[0] != values[0])
            continue;
        const qsizetype column = names.indexOf("IPReversePathFilter");
        bool ok = false;
        // column > 0 skips the prefix field; a missing name or a non-numeric value moves on to
        // later pairs.
        const uint64_t drops = column > 0 ? values[column].toULongLong(&ok) : 0;
        if (ok)
            return drops;
    }
    return std::nullopt;
}

// Runs "nft -j list ruleset", waiting up to 10 seconds to start and 10 to finish; the result holds
// either the standard output or an error text, never both.
CFirewallRules ReadFirewallRules() {
    constexpr int kWaitMs = 10000;
    QProcess nft;
    nft.start("nft", {"-j", "list", "ruleset"});
    if (!nft.waitForStarted(kWaitMs))
        return {{}, QStringLiteral("the nft program is not installed")};
    if (!nft.waitForFinished(kWaitMs) || nft.exitStatus() != QProcess::NormalExit) {
        // An nft that hung or crashed is killed and reaped before returning.
        nft.kill();
        nft.waitForFinished();
        return {{}, QStringLiteral("nft did not finish")};
    }
    if (nft.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(nft.readAllStandardError()).simplified();
        return {{}, why.isEmpty() ? QStringLiteral("nft failed") : why};
    }
    return {nft.readAllStandardOutput(), {}};
}

// Per interface, the default route (destination 0, mask 0, flags up and gateway) with the lowest
// metric wins, and on equal metrics the earlier line stays. Columns used: 0 name, 1 destination, 2
// gateway, 3 flags, 6 metric in decimal, 7 mask.
QMap<QString, uint32_t> DefaultGateways(const QByteArray& routeTable) {
    constexpr uint32_t RTF_UP_GATEWAY = 0x0003;
    QMap<QString, uint32_t> gateways;
    QMap<QString, uint32_t> metrics;
    const QList<QByteArray> lines = routeTable.split('\n');
    for (qsizetype n = 1; n < lines.size(); ++n) { // the first line names the columns
        const QList<QByteArray> f = lines[n].simplified().split(' ');
        if (f.size() < 8)
            continue;
        bool ok[5] = {};
        // Hex fields: a gateway column 0101A8C0 on a little-endian machine is swapped below into
        // 0xC0A80101, which is 192.168.1.1.
        const uint32_t destination = Hex32(f[1], &ok[0]);
        const uint32_t gateway = Hex32(f[2], &ok[1]);
        const uint32_t flags = Hex32(f[3], &ok[2]);
        const uint32_t metric = f[6].toUInt(&ok[3]);
        const uint32_t mask = Hex32(f[7], &ok[4]);
        // A line with any field that fails to parse is skipped.
        if (std::count(std::begin(ok), std::end(ok), false) || destination || mask ||
            (flags & RTF_UP_GATEWAY) != RTF_UP_GATEWAY)
            continue;
        const QString iface = QString::fromLatin1(f[0]);
        if (metrics.contains(iface) && metrics[iface] <= metric)
            continue;
        metrics[iface] = metric;
        // The kernel prints the address as a native number over network-order bytes.
        gateways[iface] = qFromBigEndian(gateway);
    }
    return gateways;
}

// Text that is not a valid IPv4 address gives 0, which the callers here treat as no address.
uint32_t IPv4FromText(const QString& text) {
    bool ok = false;
    const uint32_t address = QHostAddress(text).toIPv4Address(&ok);
    return ok ? address : 0;
}

QString IPv4ToText(uint32_t address) {
    return QHostAddress(address).toString();
}

// With wanted 0 the first non-zero address is taken. Otherwise the first address's mask and
// gateway are kept while searching, so on a miss out holds those with an empty MAC and false is
// returned.
bool GetHostAddress(const CAdapterList& adapters, uint32_t wanted, CHostAddress& out) {
    out = {};
    bool sawFirst = false;
    for (const CAdapterInfo& adapter : adapters) {
        for (const CAdapterAddress& entry : adapter.Addresses) {
            const uint32_t address = IPv4FromText(entry.IPText);
            if (address == 0)
                continue;
            const bool taken = wanted == 0 || address == wanted;
            if (taken || !sawFirst) {
                out.Mask = IPv4FromText(entry.MaskText);
                out.Gateway = IPv4FromText(adapter.GatewayText);
                sawFirst = true;
            }
            if (taken) {
                out.MAC = adapter.MAC;
                return true;
            }
        }
    }
    return false;
}
