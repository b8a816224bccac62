/*
 * Converts the simulator's binary records to and from JSON and text: MAC and IPv4 text, a dump of
 * the device state, and the access-point list used for site surveys. ParseSurveyJson reads the
 * list entry by entry through ReadAccessPoint. It stops at the first bad entry and replaces the
 * caller's records only when every entry was read. SurveyJson writes the same keys, so its output
 * can be parsed back.
 */
#include "tools/devsim/SimJson.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>

QString MacText(const MacAddress& m) {
    // Writes six upper-case two-digit hex bytes joined by colons.
    return QString::asprintf("%02X:%02X:%02X:%02X:%02X:%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
}

// Needs exactly six parts of exactly two hex digits each, so "0:11:22:33:44:55" fails on its first
// part. Bytes are stored as they are read, so on failure mac may already be partly overwritten.
bool ParseMac(const QString& text, MacAddress& mac) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 6)
        return false;
    for (int n = 0; n < 6; ++n) {
        bool ok = false;
        const uint value = parts[n].toUInt(&ok, 16);
        if (!ok || parts[n].size() != 2 || value > 0xFF)
            return false;
        mac[std::size_t(n)] = uint8_t(value);
    }
    return true;
}

QString IPv4Text(uint32_t address) {
    // QHostAddress takes the number in host order, so 0xC0A801F0 prints as its dotted form.
    return QHostAddress(address).toString();
}

bool ParseIPv4(const QString& text, uint32_t& address) {
    QHostAddress parsed;
    // Valid IPv6 text is rejected as well. address is written only on success.
    if (!parsed.setAddress(text) || parsed.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    address = parsed.toIPv4Address();
    return true;
}

namespace {
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QJsonObject ProfileJson(const _tag_AP_ROFIILE& p) {
    QJsonArray channels;
    // Lists channels up to the first zero slot or the end of the array, whichever comes first.
    for (std::size_t n = 0; n < sizeof p.ChannelList && p.ChannelList[n]; ++n)
        channels.append(p.ChannelList[n]);
    return {{"ssid", Text(TextOf(p.SSID))},
            {"stdChannel", p.StdChannel},
            {"extChannel", p.ExtChannel},
            {"channels", channels},
            {"wlMode", p.WlMode},
            {"security", p.Security},
            {"auth", p.Auth},
            {"wepKeyLen", p.WEPKeyLen},
            {"wepKeyIndex", p.WEPKeyIndex},
            {"wepKey", Text(TextOf(p.WEPKey))},
            {"wpaMode", p.WPAMode},
            {"wpaCipher", p.WPACipher},
            {"wpaKey", Text(TextOf(p.PassPhrase))}};
}
} // namespace

QJsonObject DeviceStateJson(const DeviceState& s) {
    const IPSetting& ip = s.Config.IP;
    QJsonObject wireless = ProfileJson(s.Config.Profile);
    // The WPS PIN is added only to the main profile, not to the station profile.
    wireless.insert("wpsPin", s.Config.Profile.WPSPin);
    QJsonObject requests;
    for (const auto& [kind, count] : s.Requests)
        requests.insert(QString::fromStdString(kind), count);
    return {{"name", QString::fromStdString(s.Name)},
            {"mac", MacText(s.MAC)},
            {"loggedIn", s.LoggedIn},
            {"mode", s.Config.DeviceMode},
            {"lan", QJsonObject{{"dhcp", ip.DHCP != 0},
                                {"ip", IPv4Text(ip.IP)},
                                {"mask", IPv4Text(ip.Mask)},
                                {"gateway", IPv4Text(ip.Gateway)}}},
            {"wireless", wireless},
            {"station", ProfileJson(s.Station)},
            {"stationPin", QString::fromStdString(s.StationPIN)},
            {"lastWps", QString::fromStdString(s.LastWps)},
            {"restarts", s.Restarts},
            {"requests", requests}};
}

namespace {
bool ReadAccessPoint(const QJsonObject& ap, SurveyRecord& r, QString* error) {
    const QString ssid = ap.value("ssid").toString();
    MacAddress bssid{};
    // The 32 limit counts UTF-8 bytes, so eleven three-byte characters (33 bytes) are rejected. A
    // missing or non-text ssid fails too.
    if (!ap.value("ssid").isString() || ssid.toUtf8().size() > 32) {
        *error = QStringLiteral("\"ssid\" must be a text of at most 32 characters");
        return false;
    }
    if (!ParseMac(ap.value("bssid").toString(), bssid)) {
        *error = QStringLiteral("\"bssid\" must look like 00:11:22:33:44:55");
        return false;
    }
    CopyText(r.SSID, ssid.toStdString());
    std::copy(bssid.begin(), bssid.end(), r.BSSID);
    // Missing numbers read as 0 and missing flags as false, so only ssid and bssid are required.
    r.Signal = ap.value("signal").toInt();
    r.Channel = ap.value("channel").toInt();
    r.Encryption = uint8_t(ap.value("encryption").toInt());
    r.Auth = uint8_t(ap.value("auth").toInt());
    r.Extra = uint8_t(ap.value("extra").toInt());
    r.WPS = ap.value("wps").toBool();
    r.Marked = ap.value("marked").toBool();
    return true;
}
} // namespace

// why collects the first error. An empty why means everything so far is valid. If the document is
// not an object, doc.object() is empty, so the missing list is reported.
bool ParseSurveyJson(const QByteArray& json, std::vector<SurveyRecord>& records, QString* error) {
    QString why;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    const QJsonValue list = doc.object().value("accessPoints");
    if (doc.isNull())
        why = parseError.errorString();
    else if (!list.isArray())
        why = QStringLiteral("no \"accessPoints\" list");
    std::vector<SurveyRecord> read;
    // The loop stops as soon as why is set, so later entries are never read.
    for (qsizetype n = 0; why.isEmpty() && n < list.toArray().size(); ++n) {
        SurveyRecord r;
        // A non-object entry becomes an empty object and fails on its ssid. Entries are numbered
        // from 1 in the message.
        if (ReadAccessPoint(list.toArray().at(n).toObject(), r, &why))
            read.push_back(r);
        else
            why = QStringLiteral("access point %1: %2").arg(n + 1).arg(why);
    }
    if (!why.isEmpty()) {
        // error may be null. records keeps its old contents on failure.
        if (error)
            *error = why;
        return false;
    }
    records = std::move(read);
    return true;
}

QByteArray SurveyJson(const std::vector<SurveyRecord>& records) {
    QJsonArray list;
    for (const SurveyRecord& r : records) {
        // The BSSID byte array is copied into a MacAddress so MacText can format it.
        MacAddress bssid;
        std::copy(std::begin(r.BSSID), std::end(r.BSSID), bssid.begin());
        list.append(QJsonObject{{"ssid", Text(TextOf(r.SSID))},
                                {"bssid", MacText(bssid)},
                                {"signal", r.Signal},
                                {"channel", r.Channel},
                                {"encryption", r.Encryption},
                                {"auth", r.Auth},
                                {"extra", r.Extra},
                                {"wps", r.WPS},
                                {"marked", r.Marked}});
    }
    return QJsonDocument(QJsonObject{{"accessPoints", list}}).toJson();
}
