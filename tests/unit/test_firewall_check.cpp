// Whether an nftables ruleset (nft's JSON listing) drops the device's reply to the wizard's port, and the
// reverse-path drop counter read from /proc/net/netstat text.
#include "platform/NetAdapters.h"
#include "protocol/FirewallCheck.h"

#include <QtTest>

namespace {
// Every verdict row checks this one reply. The rows show that a udp dport match on 5433, or an
// iifname match on "eth0", hits it, while 53 or "wlan0" does not.
const CReplyPacket kReply{"eth0", 5433, 5432};

// An input chain of table "inet fw" with the given policy, and its rules (each a JSON "expr" list).
QByteArray InputChain(const QString& policy, const QStringList& rules, const QString& extra = {}) {
    // The table comes first and the chain with the given policy second. Extra objects, such as a
    // named set or a second chain with its rules, go after the chain and before the input rules.
    QStringList items{
        R"({"table": {"family": "inet", "name": "fw", "handle": 1}})",
        QStringLiteral(R"({"chain": {"family": "inet", "table": "fw", "name": "input", "handle": 1,
                       "type": "filter", "hook": "input", "prio": 0, "policy": "%1"}})")
            .arg(policy)};
    if (!extra.isEmpty())
        items << extra;
    // Rule handles start at 10, so the first rule is handle 10 and the second is 11, which are the
    // numbers the handle column expects.
    for (int n = 0; n < rules.size(); ++n)
        items
            << QStringLiteral(
                   R"({"rule": {"family": "inet", "table": "fw", "chain": "input", "handle": %1, "expr": %2}})")
                   .arg(n + 10)
                   .arg(rules[n]);
    // Wraps the objects in the top-level "nftables" array after a metainfo entry, the shape of
    // nft's JSON listing.
    return QStringLiteral(R"({"nftables": [{"metainfo": {"json_schema_version": 1}}, %1]})")
        .arg(items.join(", "))
        .toUtf8();
}

QString Match(const QString& left, const QString& right, const QString& op = "==") {
    // The left and right operands are raw JSON, so they are substituted unquoted; only op is
    // placed inside quotes.
    return QStringLiteral(R"({"match": {"op": "%1", "left": %2, "right": %3}})").arg(op, left, right);
}

const QString kDport = R"({"payload": {"protocol": "udp", "field": "dport"}})";
const QString kSaddr = R"({"payload": {"protocol": "ip", "field": "saddr"}})";
const QString kIifname = R"({"meta": {"key": "iifname"}})";
const QString kCtState = R"({"ct": {"key": "state"}})";
const QString kTcpDport = R"({"payload": {"protocol": "tcp", "field": "dport"}})";
const QString kPrefix = R"({"prefix": {"addr": "10.0.0.0", "len": 8}})";

QString Rule(const QStringList& matches, const QString& verdict) {
    // Appends the verdict as {"<verdict>": null} after the matches. With no matches, the rule hits
    // every packet, as in "accept before drop".
    return '[' + (matches + QStringList{QStringLiteral(R"({"%1": null})").arg(verdict)}).join(", ") + ']';
}
QString Jump(const QString& target) {
    // A rule whose only expression jumps to the named chain.
    return QStringLiteral(R"([{"jump": {"target": "%1"}}])").arg(target);
}
} // namespace

class TestFirewallCheck : public QObject {
    Q_OBJECT
private slots:
    void verdict_data();
    void verdict();
    void notJson();
    void reversePathDrops_data();
    void reversePathDrops();
};

void TestFirewallCheck::verdict_data() {
    QTest::addColumn<QByteArray>("ruleset");
    QTest::addColumn<bool>("drops");
    QTest::addColumn<bool>("certain");
    QTest::addColumn<int>("handle"); // -1: the chain's policy

    // When drops is false, verdict() returns before reading certain and handle, so those rows
    // carry false and 0 as placeholders.
    QTest::newRow("no tables") << QByteArray(R"({"nftables": [{"metainfo": {}}]})") << false << false << 0;
    QTest::newRow("accepting chain") << InputChain("accept", {}) << false << false << 0;
    QTest::newRow("dport drop") << InputChain("accept", {Rule({Match(kDport, "5433")}, "drop")}) << true
                                << true << 10;
    QTest::newRow("reject counts as drop")
        << InputChain("accept", {Rule({Match(kDport, "5433")}, "reject")}) << true << true << 10;
    QTest::newRow("other port") << InputChain("accept", {Rule({Match(kDport, "53")}, "drop")}) << false
                                << false << 0;
    QTest::newRow("port range") << InputChain("accept",
                                              {Rule({Match(kDport, R"({"range": [5000, 6000]})")}, "drop")})
                                << true << true << 10;
    QTest::newRow("anonymous set") << InputChain("accept",
                                                 {Rule({Match(kDport, R"({"set": [22, 5433]})")}, "drop")})
                                   << true << true << 10;
    QTest::newRow("named set")
        << InputChain(
               "accept", {Rule({Match(kDport, R"("@ports")")}, "drop")},
               R"({"set": {"family": "inet", "name": "ports", "table": "fw", "type": "inet_service", "elem": [5433]}})")
        << true << true << 10;
    // The "!=" op with 53 matches port 5433, so the drop applies.
    QTest::newRow("not this port") << InputChain("accept", {Rule({Match(kDport, "53", "!=")}, "drop")})
                                   << true << true << 10;
    // A tcp dport match does not apply to the udp reply.
    QTest::newRow("tcp rule leaves udp alone")
        << InputChain("accept", {Rule({Match(kTcpDport, "5433")}, "drop")}) << false << false << 0;
    QTest::newRow("other adapter") << InputChain("accept", {Rule({Match(kIifname, R"("wlan0")")}, "drop")})
                                   << false << false << 0;
    QTest::newRow("this adapter") << InputChain("accept", {Rule({Match(kIifname, R"("eth0")")}, "drop")})
                                  << true << true << 10;
    // No rule decides, so the chain's policy drops and Handle is empty, reported as -1.
    QTest::newRow("policy drop") << InputChain("drop", {}) << true << true << -1;
    // A reply to a broadcast is no tracked connection: the usual desktop rule does not let it in.
    QTest::newRow("policy drop, established accepted")
        << InputChain("drop", {Rule({Match(kCtState, R"(["established", "related"])", "in")}, "accept")})
        << true << true << -1;
    // The accept on port 5433 comes before the policy, so nothing drops the reply.
    QTest::newRow("policy drop, port accepted")
        << InputChain("drop", {Rule({Match(kDport, "5433")}, "accept")}) << false << false << 0;
    QTest::newRow("accept before drop")
        << InputChain("accept", {Rule({Match(kDport, "5433")}, "accept"), Rule({}, "drop")}) << false << false
        << 0;
    // The rule depends only on the sender address, which the check does not settle from kReply, so
    // the drop is reported but not certain.
    QTest::newRow("drop by sender only")
        << InputChain("accept", {Rule({Match(kSaddr, kPrefix)}, "drop")}) << true << false << 10;
    // The accept may cover only some senders, so the policy drop that follows is uncertain.
    QTest::newRow("some senders accepted, then policy drop")
        << InputChain("drop", {Rule({Match(kSaddr, kPrefix), Match(kDport, "5433")}, "accept")}) << true
        << false << -1;
    // An uncertain drop at handle 10 does not end the search: the sure drop at handle 11 is the
    // one reported, with Certain true.
    QTest::newRow("maybe, then a sure drop") << InputChain("accept", {Rule({Match(kSaddr, kPrefix)}, "drop"),
                                                                      Rule({Match(kDport, "5433")}, "drop")})
                                             << true << true << 11;

    // A chain with no hook, holding a drop on port 5433 at handle 30. It is reached only through
    // the input chain's jump.
    const QString sub =
        R"({"chain": {"family": "inet", "table": "fw", "name": "sub", "handle": 2}}, )"
        R"({"rule": {"family": "inet", "table": "fw", "chain": "sub", "handle": 30, "expr": )" +
        Rule({Match(kDport, "5433")}, "drop") + "}}";
    // The drop found inside the jumped-to chain is reported with that chain's rule handle, 30.
    QTest::newRow("drop in a jumped-to chain")
        << InputChain("accept", {Jump("sub")}, sub) << true << true << 30;
    // The sub chain jumps to itself.
    const QString loop =
        R"({"chain": {"family": "inet", "table": "fw", "name": "sub", "handle": 2}}, )"
        R"({"rule": {"family": "inet", "table": "fw", "chain": "sub", "handle": 30, "expr": )" +
        Jump("sub") + "}}";
    // The search must stop on the self-jump and report no drop.
    QTest::newRow("jump loop ends") << InputChain("accept", {Jump("sub")}, loop) << false << false << 0;
}

void TestFirewallCheck::verdict() {
    QFETCH(QByteArray, ruleset);
    QFETCH(bool, drops);
    QFETCH(bool, certain);
    QFETCH(int, handle);
    const CFirewallResult result = FindReplyDrop(ruleset, kReply);
    // Even a ruleset with no tables parses as Ok; NotJson is kept for input that is not JSON.
    QCOMPARE(result.Parse, FirewallParse::Ok);
    QCOMPARE(result.Drop.has_value(), drops);
    if (!drops)
        return;
    QCOMPARE(result.Drop->Certain, certain);
    // value_or(-1) turns an empty Handle, meaning the policy decided, into the -1 that the handle
    // column uses.
    QCOMPARE(result.Drop->Handle.value_or(-1), handle);
    QCOMPARE(result.Drop->Family + ' ' + result.Drop->Table, QString("inet fw"));
}

void TestFirewallCheck::notJson() {
    // Both nft's text syntax and empty input report NotJson.
    QCOMPARE(FindReplyDrop("table inet fw {", kReply).Parse, FirewallParse::NotJson);
    QCOMPARE(FindReplyDrop("", kReply).Parse, FirewallParse::NotJson);
}

void TestFirewallCheck::reversePathDrops_data() {
    QTest::addColumn<QByteArray>("netstat");
    QTest::addColumn<qint64>("drops"); // -1: unreadable

    // Names and values come on paired lines with the same prefix. IPReversePathFilter is the
    // second TcpExt name, so the second TcpExt value, 7, is read.
    QTest::newRow("counted") << QByteArray("TcpExt: SyncookiesSent IPReversePathFilter TCPTimeouts\n"
                                           "TcpExt: 0 7 3\n"
                                           "IpExt: InNoRoutes InTruncatedPkts\n"
                                           "IpExt: 0 0\n")
                             << qint64(7);
    // With no IPReversePathFilter name, ReversePathDropsIn gives no value, which shows as -1.
    QTest::newRow("no such counter") << QByteArray("IpExt: InNoRoutes\nIpExt: 0\n") << qint64(-1);
    // A name line with no value line after it also gives no value.
    QTest::newRow("values missing") << QByteArray("TcpExt: IPReversePathFilter\n") << qint64(-1);
    QTest::newRow("empty") << QByteArray() << qint64(-1);
}

void TestFirewallCheck::reversePathDrops() {
    QFETCH(QByteArray, netstat);
    QFETCH(qint64, drops);
    const std::optional<uint64_t> read = ReversePathDropsIn(netstat);
    // An empty optional maps to -1, the column's marker for an unreadable counter.
    QCOMPARE(read ? qint64(*read) : qint64(-1), drops);
}

QTEST_GUILESS_MAIN(TestFirewallCheck)
#include "test_firewall_check.moc"
