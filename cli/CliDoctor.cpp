/*
 * Runs a device search between the network doctor's start and end notices, then prints every
 * finding as escaped text lines or as one JSON object, and ends with the no-device code when the
 * search found nothing.
 */
#include "cli/CliDoctor.h"

#include "cli/CliTexts.h"
#include "protocol/NetDoctor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

CCliResult RunDoctor(const CCliOptions& options, CCliSession& session) {
    CNetDoctor doctor(session.Engine());
    doctor.SearchStarting();
    std::vector<DeviceRecord> found;
    session.Discover(found); // without an adapter the findings say why: no message of its own
    doctor.SearchEnded();
    QJsonArray json;
    QString text;
    for (const CFinding& finding : doctor.Examine()) {
        json.append(QJsonObject{{"key", finding.Key}, {"adapter", finding.Adapter}, {"text", finding.Text}});
        text += EscapeControls(finding.Text) + '\n';
    }
    const QByteArray out =
        options.Json ? QJsonDocument(QJsonObject{{"findings", json}}).toJson(QJsonDocument::Indented)
                     : text.toUtf8();
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    std::fflush(stdout);
    // Findings are printed whatever the outcome; only an empty device list turns into exit code 3.
    if (found.empty())
        return {CliExit::NoDevice, {}};
    return {};
}
