#pragma once
// The PC's network adapters as the protocol engine sees them: hardware address, name, IPv4 address entries
// in a stable order, and the first default gateway.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

using AdapterMAC = std::array<uint8_t, 6>;

struct CAdapterAddress {
    QString IPText;   // dotted quad
    QString MaskText; // dotted quad
};

struct CAdapterInfo {
    QString Name;        // the interface name ("eth0"); sockets are tied to the adapter by it
    QString Description; // shown in the log
    AdapterMAC MAC{};
    std::vector<CAdapterAddress> Addresses; // IPv4 only, in the system's order
    QString GatewayText;                    // first default gateway, "0.0.0.0" when none
};
using CAdapterList = std::vector<CAdapterInfo>;

// Which adapters count. The program uses real ones: up, running, able to broadcast, not loopback.
// Demo mode and in-process tests use loopback alone, so nothing leaves the machine.
enum class AdapterPolicy { RealAdapters, LoopbackOnly };

// The adapters in interface-index order, or nothing when the system cannot list them.
std::optional<CAdapterList> GetAdapterList(AdapterPolicy policy);

// Why an interface is not among the adapters a policy takes (None: it is taken).
enum class AdapterSkip { None, NotLoopback, Down, NoCarrier, Loopback, NoBroadcast };

struct CAdapterState {
    CAdapterInfo Info;
    AdapterSkip Skip = AdapterSkip::None;
};

// Every interface of the system in interface-index order, each with why the policy skips it.
std::vector<CAdapterState> GetAdapterStates(AdapterPolicy policy);

// The reverse-path filter mode in effect on an interface (0 off, 1 strict, 2 loose): the stricter of the
// interface's own and "all". Nothing when it cannot be read.
std::optional<int> ReversePathFilter(const QString& ifname);
// Datagrams the reverse-path filter has dropped so far (IPReversePathFilter of /proc/net/netstat).
std::optional<uint64_t> ReversePathDrops();
// The same counter read from the text of /proc/net/netstat.
std::optional<uint64_t> ReversePathDropsIn(const QByteArray& netstat);

// The host firewall's ruleset as nftables JSON ("nft -j list ruleset"). Error says why it could not be
// read (no nft program, no privilege, ...); Json is then empty.
struct CFirewallRules {
    QByteArray Json;
    QString Error;
};
CFirewallRules ReadFirewallRules();

// Default gateway per interface name, from the text of the kernel's IPv4 route table (/proc/net/route):
// the lowest metric wins. Host order.
QMap<QString, uint32_t> DefaultGateways(const QByteArray& routeTable);

// Dotted quad <-> host-order number (first number in the most significant byte); 0 for bad text.
uint32_t IPv4FromText(const QString& text);
QString IPv4ToText(uint32_t address);

struct CHostAddress {
    uint32_t Mask = 0;
    uint32_t Gateway = 0;
    AdapterMAC MAC{};
};

// Walks the address entries in order, skipping 0.0.0.0. With wanted 0 the first entry is taken, otherwise
// the entry with that address. True when one was taken; its mask, its adapter's gateway and MAC are given.
// When none was taken, the mask and gateway of the first non-zero entry are given (0 if none) and the MAC
// stays zero.
bool GetHostAddress(const CAdapterList& adapters, uint32_t wanted, CHostAddress& out);
