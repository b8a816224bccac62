#pragma once
// Whether the host's nftables ruleset lets a device's reply reach the wizard: a UDP datagram from the
// device port to the wizard's port, arriving on one adapter, from a sender whose address is not known in
// advance. The ruleset is nft's JSON listing ("nft -j list ruleset").
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

struct CReplyPacket {
    QString Adapter;         // the interface it arrives on
    uint16_t LocalPort = 0;  // the wizard's port, the destination
    uint16_t DevicePort = 0; // the device's port, the source
};

struct CFirewallDrop {
    // True when the rule drops every such reply; false when it depends on something else, like the
    // sender's address.
    bool Certain = true;
    QString Family; // of the table, "ip" or "inet"
    QString Table;
    QString Chain;
    std::optional<int> Handle; // the rule's handle; none when the chain's policy drops
};

enum class FirewallParse { Ok, NotJson };

struct CFirewallResult {
    FirewallParse Parse = FirewallParse::Ok;
    std::optional<CFirewallDrop> Drop; // none: the reply passes
};

// The first input or prerouting filter chain that drops or rejects the reply, following jumps and gotos.
CFirewallResult FindReplyDrop(const QByteArray& rulesetJson, const CReplyPacket& packet);
