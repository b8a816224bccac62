/*
 * Decides, without a real packet, whether nft's JSON ruleset drops or rejects a UDP reply from a
 * device. Each match in a rule is judged three ways against what is known of the reply: its
 * adapter, its ports, and that it is IPv4, UDP and a new connection. Anything unknown, like the
 * sender's address, counts as Maybe. CRuleset first indexes sets and chains by family, table and
 * name, then walks the prerouting and input filter base chains in order, following jumps and
 * gotos. A drop, reject or drop policy reached by every reply ends the search as certain;
 * otherwise the first drop only some replies may reach is returned as uncertain.
 */
#include "protocol/FirewallCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace {
// Whether a match holds for the reply: surely, surely not, or depending on what is not known in advance.
enum class Tri { No, Yes, Maybe };

// A jump found this deep is not followed, so even a loop of jumps ends.
constexpr int kMaxJumpDepth = 16; // nft refuses deeper chains of jumps anyway
// The IP protocol number of UDP, as nft lists it in "ip protocol 17".
constexpr int kUdp = 17;

// One chain of the listing. A regular chain, reached only by jumps and gotos, has an empty Hook,
// Type and Policy and a zero Prio. Rules keep the listing's order, which is the order Walk
// evaluates them in.
struct CChain {
    QString Family, Table, Name, Hook, Type, Policy;
    int Prio = 0;
    std::vector<QJsonObject> Rules;
};

// Sets, chains and rules are keyed as "family table name", so chains named alike in two tables
// stay apart. Rules pass "chain" as nameField to name the chain they belong to.
QString KeyOf(const QJsonObject& o, const QString& nameField) {
    return o["family"].toString() + ' ' + o["table"].toString() + ' ' + o[nameField].toString();
}

// A field of the reply as nft names it; nothing for a field this check does not know.
std::optional<QJsonValue> FieldOf(const QJsonObject& left, const CReplyPacket& p) {
    const QJsonObject payload = left["payload"].toObject();
    if (!payload.isEmpty()) {
        const QString protocol = payload["protocol"].toString();
        const QString field = payload["field"].toString();
        // Both nft's udp header and its transport-header form ("th") carry the ports. The reply
        // goes from DevicePort to LocalPort, so dport is the wizard's port.
        if (protocol == "udp" || protocol == "th") {
            if (field == "dport")
                return QJsonValue(p.LocalPort);
            if (field == "sport")
                return QJsonValue(p.DevicePort);
            // Other UDP fields, such as the length or checksum, are not known in advance.
            return std::nullopt;
        }
        // Of the IP header only "ip protocol" is known; saddr, daddr and the rest give nothing,
        // which Match takes as Maybe.
        if (protocol == "ip" && field == "protocol")
            return QJsonValue("udp");
        // A field of another protocol (tcp, icmp, ip6 ...) cannot match a UDP datagram over IPv4.
        return protocol == "ip" ? std::nullopt : std::optional<QJsonValue>(QJsonValue::Undefined);
    }
    // Without a payload the left side may be a meta key: the reply is IPv4 UDP and arrives on
    // Adapter, and both iifname and iif are answered with the adapter's name.
    const QString meta = left["meta"].toObject()["key"].toString();
    if (meta == "l4proto")
        return QJsonValue("udp");
    if (meta == "nfproto" || meta == "protocol")
        return QJsonValue(meta == "nfproto" ? "ipv4" : "ip");
    if (meta == "iifname" || meta == "iif")
        return QJsonValue(p.Adapter);
    // A reply to a broadcast is never part of a tracked connection.
    if (left["ct"].toObject()["key"].toString() == "state")
        return QJsonValue("new");
    return std::nullopt;
}

// Compares one known reply value with one right-hand element. Undefined, a field of another
// protocol, never matches. Numbers compare as ints. A {"range":[lo,hi]} element holds when lo <=
// value <= hi, so dport 5000 matches [4000,6000] and not [6001,7000]. Any other element shape,
// such as a prefix or a name, gives Maybe.
Tri Equal(const QJsonValue& value, const QJsonValue& element) {
    if (value.isUndefined())
        return Tri::No;
    if (element.isDouble() && value.isDouble())
        return element.toInt() == value.toInt() ? Tri::Yes : Tri::No;
    if (element.isDouble() && value.isString()) // "ip protocol 17"
        return element.toInt() == kUdp && value.toString() == "udp" ? Tri::Yes : Tri::No;
    if (element.isString() && value.isString())
        return element.toString() == value.toString() ? Tri::Yes : Tri::No;
    const QJsonArray range = element.toObject()["range"].toArray();
    if (range.size() == 2 && value.isDouble() && range[0].isDouble() && range[1].isDouble())
        return range[0].toInt() <= value.toInt() && value.toInt() <= range[1].toInt() ? Tri::Yes : Tri::No;
    return Tri::Maybe; // prefixes, service names, wildcards ...
}

// A set matches when one element surely does. Otherwise it is Maybe if some element might match,
// else No, which an empty set also gives.
Tri AnyOf(const QJsonValue& value, const QJsonArray& elements) {
    Tri result = Tri::No;
    for (const QJsonValue& element : elements) {
        const Tri one = Equal(value, element);
        if (one == Tri::Yes)
            return Tri::Yes;
        if (one == Tri::Maybe)
            result = Tri::Maybe;
    }
    return result;
}

// Negation for "!=": an unknown stays unknown.
Tri Invert(Tri t) {
    return t == Tri::Maybe ? t : (t == Tri::Yes ? Tri::No : Tri::Yes);
}

// Holds the listing indexed for one reply. m_Packet is a reference, so the packet must outlive the
// ruleset, as it does inside FindReplyDrop.
class CRuleset {
public:
    CRuleset(const QJsonArray& items, const CReplyPacket& packet);
    CFirewallResult Check() const;

private:
    // The result of walking one chain. Accepted and Dropped mean every reply that entered surely
    // got that verdict; Pass covers a sure return, reaching the chain's end and every uncertain
    // case.
    struct COutcome {
        enum Kind { Pass, Accepted, Dropped } What = Pass;
        std::optional<CFirewallDrop> Drop; // the first rule that surely or perhaps drops
        bool Sure = true;                  // Continue: every reply that entered the chain leaves it
        bool MayAccept = false;            // some rule on the way may accept
    };
    COutcome Walk(const CChain& chain, bool certain, int depth) const;
    // Jump and goto: the chain named, looked up in the table of `from`.
    const CChain* Target(const CChain& from, const QJsonValue& verdict) const;
    Tri Matches(const CChain& chain, const QJsonObject& rule) const;
    Tri Match(const CChain& chain, const QJsonObject& match) const;
    static CFirewallDrop DropAt(const CChain& chain, std::optional<int> handle, bool certain);

    const CReplyPacket& m_Packet;
    QMap<QString, QJsonArray> m_Sets;
    QMap<QString, CChain> m_Chains;
};

// A rule is filed only under a chain already seen, so nft must list each chain before its rules.
// Items that are neither set, chain nor rule, such as tables, are skipped, and a named set keeps
// only its elem array.
CRuleset::CRuleset(const QJsonArray& items, const CReplyPacket& packet) : m_Packet(packet) {
    for (const QJsonValue& item : items) {
        const QJsonObject o = item.toObject();
        if (o.contains("set")) {
            m_Sets.insert(KeyOf(o["set"].toObject(), "name"), o["set"].toObject()["elem"].toArray());
        } else if (o.contains("chain")) {
            const QJsonObject c = o["chain"].toObject();
            CChain& chain = m_Chains[KeyOf(c, "name")];
            chain = {
                c["family"].toString(), c["table"].toString(),  c["name"].toString(), c["hook"].toString(),
                c["type"].toString(),   c["policy"].toString(), c["prio"].toInt(),    {}};
        } else if (o.contains("rule")) {
            const QJsonObject r = o["rule"].toObject();
            const auto chain = m_Chains.find(KeyOf(r, "chain"));
            if (chain != m_Chains.end())
                chain->Rules.push_back(r);
        }
    }
}

// A field that cannot be known makes the match Maybe whatever the right side. The right side may
// be an inline array, an anonymous set object, or "@name", a named set looked up in the chain's
// own table. The result is inverted for "!=" and kept for "==" and "in"; any other operator gives
// Maybe.
Tri CRuleset::Match(const CChain& chain, const QJsonObject& match) const {
    const std::optional<QJsonValue> value = FieldOf(match["left"].toObject(), m_Packet);
    if (!value)
        return Tri::Maybe;
    const QJsonValue right = match["right"];
    Tri result = Tri::Maybe;
    if (right.isArray())
        result = AnyOf(*value, right.toArray());
    else if (right.isObject() && right.toObject().contains("set"))
        result = AnyOf(*value, right.toObject()["set"].toArray());
    else if (right.isString() && right.toString().startsWith('@'))
        result =
            AnyOf(*value, m_Sets.value(chain.Family + ' ' + chain.Table + ' ' + right.toString().mid(1)));
    else
        result = Equal(*value, right);
    const QString op = match["op"].toString();
    if (op == "!=")
        return Invert(result);
    return op == "==" || op == "in" ? result : Tri::Maybe;
}

// A rule holds when all its match expressions do: one No rules it out at once, and one Maybe makes
// the whole Maybe. Other statements, such as counters or the verdict, are ignored, so a bare
// "drop" with no match holds for every reply.
Tri CRuleset::Matches(const CChain& chain, const QJsonObject& rule) const {
    Tri all = Tri::Yes;
    for (const QJsonValue& expr : rule["expr"].toArray()) {
        if (!expr.toObject().contains("match"))
            continue;
        const Tri one = Match(chain, expr.toObject()["match"].toObject());
        if (one == Tri::No)
            return Tri::No;
        if (one == Tri::Maybe)
            all = Tri::Maybe;
    }
    return all;
}

// A target not in the listing gives nullptr, and Walk then skips the rule.
const CChain* CRuleset::Target(const CChain& from, const QJsonValue& verdict) const {
    const auto it = m_Chains.find(from.Family + ' ' + from.Table + ' ' + verdict["target"].toString());
    return it == m_Chains.end() ? nullptr : &*it;
}

CFirewallDrop CRuleset::DropAt(const CChain& chain, std::optional<int> handle, bool certain) {
    return {certain, chain.Family, chain.Table, chain.Name, handle};
}

// The verdict statement of a rule (accept, drop, jump ...) and its argument; empty when it has none.
std::pair<QString, QJsonValue> VerdictOf(const QJsonObject& rule) {
    // Each statement is a one-key object, so its first key is its kind; the first verdict found is
    // taken as the rule's.
    static const QStringList verdicts{"accept", "drop", "reject", "return", "jump", "goto"};
    for (const QJsonValue& expr : rule["expr"].toArray()) {
        const QJsonObject statement = expr.toObject();
        const QString name = statement.keys().value(0);
        if (verdicts.contains(name))
            return {name, statement[name]};
    }
    return {};
}

// `certain`: every reply that reaches this chain gets here (no rule before let only some of them pass).
CRuleset::COutcome CRuleset::Walk(const CChain& chain, bool certain, int depth) const {
    COutcome out;
    // Keeps the first possible drop met along the way; a later one does not replace it.
    const auto note = [&out](const std::optional<CFirewallDrop>& drop) {
        if (drop && !out.Drop)
            out.Drop = drop;
    };
    for (const QJsonObject& rule : chain.Rules) {
        const Tri matched = Matches(chain, rule);
        const auto [verdict, argument] = VerdictOf(rule);
        if (matched == Tri::No || verdict.isEmpty())
            continue;
        // A verdict surely applies only when every reply reaches the rule and the rule surely
        // matches.
        const bool sure = certain && matched == Tri::Yes;
        if (verdict == "accept" || verdict == "return") {
            out.MayAccept = out.MayAccept || verdict == "accept";
            if (sure) {
                out.What = verdict == "accept" ? COutcome::Accepted : COutcome::Pass;
                return out;
            }
            certain = false; // what follows sees only some of the replies
        } else if (verdict == "drop" || verdict == "reject") {
            const CFirewallDrop drop = DropAt(chain, rule["handle"].toInt(), sure);
            if (sure) {
                out.What = COutcome::Dropped;
                out.Drop = drop;
                return out;
            }
            note(drop);
        } else if (const CChain* target = Target(chain, argument); target && depth < kMaxJumpDepth) {
            const COutcome inner = Walk(*target, sure, depth + 1);
            out.MayAccept = out.MayAccept || inner.MayAccept;
            // A target chain that surely accepts or drops ends this walk too, since nothing after
            // the jump sees the reply.
            if (sure && inner.What != COutcome::Pass) {
                out.What = inner.What;
                out.Drop = inner.What == COutcome::Dropped ? inner.Drop : out.Drop;
                return out;
            }
            note(inner.Drop);
            // After a sure goto the reply never comes back here, so whether it leaves this chain
            // is whether it left the target.
            if (sure && verdict == "goto") {
                out.Sure = inner.Sure;
                return out;
            }
            // After a sure jump, replies continue here exactly when they left the target. After an
            // uncertain jump, certainty survives only if the target cannot accept; a Maybe jump
            // into a chain that may accept leaves later rules seeing only some replies.
            certain = sure ? inner.Sure : certain && !inner.MayAccept;
        }
    }
    out.Sure = certain;
    return out;
}

// Only filter base chains of ip and inet tables on prerouting or input are looked at. An accept in
// one base chain does not stop the next, so each is walked. Example: input with policy drop, rules
// "iifname lo accept" and "ip saddr PREFIX udp dport 5000 accept", LocalPort 5000, Adapter eth0.
// The first rule is No and the second Maybe, so the walk passes uncertainly and the policy gives
// an uncertain drop.
CFirewallResult CRuleset::Check() const {
    std::vector<const CChain*> bases;
    for (const CChain& chain : m_Chains)
        if ((chain.Family == "ip" || chain.Family == "inet") && chain.Type == "filter" &&
            (chain.Hook == "prerouting" || chain.Hook == "input"))
            bases.push_back(&chain);
    // Prerouting before input, then lower priority first; stable_sort keeps the map's key order
    // for equal priorities.
    std::stable_sort(bases.begin(), bases.end(), [](const CChain* a, const CChain* b) {
        return std::pair(a->Hook != "prerouting", a->Prio) < std::pair(b->Hook != "prerouting", b->Prio);
    });
    std::optional<CFirewallDrop> perhaps;
    for (const CChain* chain : bases) {
        const COutcome out = Walk(*chain, true, 0);
        std::optional<CFirewallDrop> drop = out.Drop;
        // A chain left by a return or by its end falls to its policy, whose drop is certain only
        // if every reply reached the end.
        if (out.What == COutcome::Pass && chain->Policy == "drop")
            drop = DropAt(*chain, std::nullopt, out.Sure);
        // The first certain drop in this order is the answer. Otherwise the first chain with any
        // drop is remembered, its rule's drop over its policy's.
        if (drop && drop->Certain)
            return {FirewallParse::Ok, drop};
        if (!perhaps)
            perhaps = out.Drop ? out.Drop : drop;
    }
    return {FirewallParse::Ok, perhaps};
}
} // namespace

// Invalid JSON, or a document without an "nftables" array, gives NotJson; anything else is checked
// and reported as Ok.
CFirewallResult FindReplyDrop(const QByteArray& rulesetJson, const CReplyPacket& packet) {
    const QJsonDocument document = QJsonDocument::fromJson(rulesetJson);
    if (!document.isObject() || !document.object()["nftables"].isArray())
        return {FirewallParse::NotJson, std::nullopt};
    return CRuleset(document.object()["nftables"].toArray(), packet).Check();
}
