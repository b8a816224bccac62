#include "platform/NetAdapters.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QtEndian>
#include <algorithm>

namespace {
bool Counts(const QNetworkInterface& iface, AdapterPolicy policy) {
    const auto flags = iface.flags();
    const bool loopback = flags.testFlag(QNetworkInterface::IsLoopBack);
    if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning))
        return false;
    if (policy == AdapterPolicy::LoopbackOnly)
        return loopback;
    // A downed link still lists its address, hence IsRunning above.
    return !loopback && flags.testFlag(QNetworkInterface::CanBroadcast);
}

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

QByteArray ReadRouteTable() {
    QFile file("/proc/net/route");
    // A sequential file: readAll, not size().
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

std::optional<CAdapterList> GetAdapterList(AdapterPolicy policy) {
    QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    if (all.isEmpty())
        return std::nullopt;
    std::sort(all.begin(), all.end(),
              [](const QNetworkInterface& a, const QNetworkInterface& b) { return a.index() < b.index(); });
    const QMap<QString, uint32_t> gateways = DefaultGateways(ReadRouteTable());
    CAdapterList list;
    for (const QNetworkInterface& iface : all)
        if (Counts(iface, policy))
            list.push_back(AdapterOf(iface, gateways));
    return list;
}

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
        const uint32_t destination = Hex32(f[1], &ok[0]);
        const uint32_t gateway = Hex32(f[2], &ok[1]);
        const uint32_t flags = Hex32(f[3], &ok[2]);
        const uint32_t metric = f[6].toUInt(&ok[3]);
        const uint32_t mask = Hex32(f[7], &ok[4]);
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

uint32_t IPv4FromText(const QString& text) {
    bool ok = false;
    const uint32_t address = QHostAddress(text).toIPv4Address(&ok);
    return ok ? address : 0;
}

QString IPv4ToText(uint32_t address) {
    return QHostAddress(address).toString();
}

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
