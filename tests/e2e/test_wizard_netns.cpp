// The program as users get it, started through its own entry and driven by clicking its widgets inside the
// host namespace, against a device found on the host's second adapter: from the launcher to the device mode
// page, and every route to the success page (or out through the exit question) with the device's state
// checked after each, also when the route meets one fault on the way: a lost reply, a device that restarts,
// a reply that comes after the page stopped waiting, a wrong password typed first.
#include "platform/NetNamespace.h"
#include "tests/e2e/support/TestNetwork.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {
// The program's waits run at this fraction of their designed length: a 32 s reply wait lasts 3.2 s.
constexpr double kTimeScale = 0.1;

// How long a designed wait of the program lasts in this test, in ms.
int Scaled(int designedMs) {
    return int(designedMs * kTimeScale);
}

struct CRun {
    int ExitCode = -1;
    QString Output; // the driver's lines
    QString Log;    // the program's diagnostic log
};

// Runs the driven program in its own folder, with its settings file, a licence to accept and a log file
// (logging is on when the file exists).
CRun RunWizard(const CTestFolder& folder, const QString& ns, const QString& route) {
    QFile::copy(APWIZ_WIZARD_DRIVER, folder.ProgramPath());
    folder.WriteIni("[Product]\nLicense=License.txt\n");
    folder.WriteFile("License.txt", "Terms of use.");
    folder.WriteFile("apwizard.Log", "");
    QProcess wizard;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", folder.Path(""));
    env.insert("APWIZ_E2E_PASSWORD", "s3cret");
    env.insert("APWIZ_E2E_ROUTE", route);
    env.insert("APWIZ_E2E_TIME_SCALE", QString::number(kTimeScale));
    wizard.setProcessEnvironment(env);
    wizard.setProcessChannelMode(QProcess::MergedChannels);
    wizard.start("ip", {"netns", "exec", ns, folder.ProgramPath()});
    CRun run;
    run.ExitCode = wizard.waitForFinished(90000) ? wizard.exitCode() : -1;
    run.Output = QString::fromLocal8Bit(wizard.readAll());
    QFile log(folder.Path("apwizard.Log"));
    if (log.open(QIODevice::ReadOnly))
        run.Log = QString::fromLatin1(log.readAll());
    return run;
}

// The value at a dotted path of the device's state ("lan.dhcp"), as text; empty when it is not there.
QString StateValue(const QJsonObject& device, const QString& path) {
    QJsonValue value = device;
    for (const QString& key : path.split('.'))
        value = value.toObject().value(key);
    return value.toVariant().toString();
}

// One expectation: "path=value" of the device state, or "out:text" in the driver's lines and "log:text" in
// the program's log; "out#N:" wants the text exactly N times, a leading "!" wants it absent. Empty when it
// holds, else why not.
QString Unmet(const QString& check, const QJsonObject& device, const CRun& run) {
    static const QRegularExpression textForm("^(!?)(out|log)(?:#(\\d+))?:(.*)$");
    if (const QRegularExpressionMatch m = textForm.match(check); m.hasMatch()) {
        const qsizetype count = (m.captured(2) == "out" ? run.Output : run.Log).count(m.captured(4));
        const bool met = !m.captured(1).isEmpty()  ? count == 0
                         : m.captured(3).isEmpty() ? count > 0
                                                   : count == m.captured(3).toInt();
        return met ? QString() : QString("want %1, found %2 times").arg(check).arg(count);
    }
    const QString path = check.section('=', 0, 0);
    const QString want = check.section('=', 1);
    const QString have = StateValue(device, path);
    return have == want ? QString() : QString("%1 is \"%2\", want \"%3\"").arg(path, have, want);
}
} // namespace

class TestWizardNetns : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void launcherToModePage();
    void route_data();
    void route();

private:
    CTestNetwork m_Net;
};

void TestWizardNetns::initTestCase() {
    const QString why = NetNamespace::Unavailable();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    const QString up = m_Net.Up('w');
    QVERIFY2(up.isEmpty(), qPrintable(up));
}

void TestWizardNetns::cleanupTestCase() {
    const QString down = m_Net.Down();
    QVERIFY2(down.isEmpty(), qPrintable(down));
}

void TestWizardNetns::launcherToModePage() {
    CDevsimProcess device(m_Net.Dev, {"--iface", "veth-d1", "--name", "AP-Second", "--mac",
                                      "00:0C:43:5A:00:21", "--password", "s3cret"});
    QVERIFY(device.Ready());
    CTestFolder folder;
    const CRun run = RunWizard(folder, m_Net.Host, QString());
    QVERIFY2(run.ExitCode == 0, qPrintable(run.Output));
    QVERIFY2(run.Output.contains("device AP-Second 00:0C:43:5A:00:21"), qPrintable(run.Output));
    QVERIFY2(run.Output.contains("page FramePassword1"), qPrintable(run.Output));
    QVERIFY2(run.Output.contains("reached the mode page"), qPrintable(run.Output));
}

void TestWizardNetns::route_data() {
    QTest::addColumn<QString>("route");      // the user's choices, see wizard_driver.cpp
    QTest::addColumn<QStringList>("device"); // extra devsim switches: how the device starts, its fault
    QTest::addColumn<QStringList>("expect"); // see Unmet
    auto row = [](const char* name, const QString& route, const QStringList& device,
                  const QStringList& expect) { QTest::newRow(name) << route << device << expect; };
    // The device starts as an access point with a static address, unless a row says otherwise.
    const QStringList dhcp{"--dhcp"};
    const QStringList bridge{"--mode", "bridge"};
    const QString wep128 = ";security=1;wep=1;key=0123456789abcdef0123456789";
    const QString psk = ";security=2;key=long enough pass";

    const QString apDhcpOpen = "mode=ap;setup=dhcp;method=manual;ssid=Open-Net;security=0";
    const QStringList apDhcpOpenState{"mode=1",
                                      "lan.dhcp=true",
                                      "lan.ip=192.168.1.240",
                                      "wireless.ssid=Open-Net",
                                      "wireless.security=0",
                                      "requests.IPSetting=1",
                                      "requests.WlSetting=1"};
    const QString apStaticPsk = "mode=ap;setup=static;ip=192.168.1.50;mask=255.255.0.0;gateway=192.168.7.254;"
                                "method=manual;ssid=Psk-Net" +
                                psk;
    const QStringList apStaticPskState{"lan.dhcp=false",
                                       "lan.ip=192.168.1.50",
                                       "lan.mask=255.255.0.0",
                                       "lan.gateway=192.168.7.254",
                                       "wireless.ssid=Psk-Net",
                                       "wireless.security=2",
                                       "wireless.wpaKey=long enough pass"};
    const QString apWep = "mode=ap;setup=dhcp;method=manual;ssid=Wep-Net" + wep128;
    const QStringList apWepState{"wireless.ssid=Wep-Net", "wireless.security=1", "wireless.wepKeyLen=1",
                                 "wireless.wepKey=0123456789ABCDEF0123456789", "requests.IPSetting="};
    const QString apPbc = "mode=ap;setup=dhcp;method=wps;wps=pbc";
    const QString apPin = "mode=ap;setup=dhcp;method=wps;wps=pin;pin=01234567";
    const QString clientSurvey = "mode=client;survey=Printer-Direct" + wep128;
    const QStringList clientSurveyState{"mode=2", "station.ssid=Printer-Direct", "station.security=1",
                                        "station.wepKey=0123456789ABCDEF0123456789", "requests.SetMode=1"};
    const QString clientWpsPin = "mode=client;survey=wps;wps=pin;select=HomeNetwork";
    const QString clientManual = "mode=client;survey=manual;setup=dhcp;ssid=Typed-Net" + psk;
    const QStringList clientManualState{"mode=2",
                                        "lan.dhcp=true",
                                        "station.ssid=Typed-Net",
                                        "station.security=2",
                                        "station.wpaKey=long enough pass",
                                        "requests.SetMode="};
    const QStringList fastWps{"--wps-step-ms", "100"};

    row("AP, DHCP, no security", apDhcpOpen, {}, apDhcpOpenState);
    row("AP, static IP, WPA-PSK", apStaticPsk, {}, apStaticPskState + QStringList{"requests.IPSetting=1"});
    // Already on DHCP: that choice sends nothing.
    row("AP, WEP 128 hex", apWep, dhcp, apWepState);
    row("AP, WPS push button", apPbc, dhcp + fastWps, {"lastWps=pbc", "requests.WPSPBC=1"});
    row("AP, WPS PIN", apPin, dhcp + fastWps, {"lastWps=pin:01234567", "requests.WPSPIN=1"});
    row("AP Client by mode change, survey, WEP", clientSurvey, {}, clientSurveyState);
    row("AP Client, WPS PIN from the access-point dialog", clientWpsPin, bridge + fastWps,
        {"lastWps=pin:HomeNetwork", "out:device PIN 87654325", "requests.WPSPIN=1"});
    row("AP Client, manual", clientManual, bridge, clientManualState);
    // Back past the setup method and IP pages (which copy the device's profile in anew) and on again: no
    // page shows its presets over what the user entered, the address is not sent twice.
    row("Back and Next across the wizard", apStaticPsk + ";wlmode=2;back=FrameWlProfConfirm1:7", {},
        apStaticPskState + QStringList{"wireless.wlMode=6", "requests.IPSetting=1",
                                       "out:back on FrameSetupMethod1", "!out:retyped"});
    row("Back and Next across the wizard, WEP", apWep + ";wlmode=1;auth=1;back=FrameWlProfConfirm1:6", dhcp,
        apWepState + QStringList{"wireless.wlMode=0", "wireless.auth=1", "out:back on FrameSetupMethod1",
                                 "!out:retyped"});
    row("Back and Next inside the profile",
        "mode=client;survey=Printer-Direct;security=1;wep=1;key=0123456789ABCDEF0123456789;"
        "back=FrameWlProfConfirm1:4",
        bridge, clientSurveyState.mid(0, 4) + QStringList{"out:back on FrameWlProfSSID1", "!out:retyped"});
    row("exit question", "mode=ap;setup=dhcp;method=manual;ssid=Never-Sent;exit=FrameWlProfConfirm1", dhcp,
        {"out:stayed on FrameWlProfConfirm1 after Exit answered No",
         "out:stayed on FrameWlProfConfirm1 after Escape answered No",
         "out:message on FrameWlProfConfirm1: Do you want to exit the Setup Wizard?",
         "out:reached the end by the exit question", "wireless.ssid=apwiz-sim",
         "requests.WlSetting=", "requests.IPSetting="});

    // One lost reply to the change: one logout, login and resend (a mode change logs in without logging out).
    // The program logs out once more when it ends.
    const QStringList resent{"requests.Login=2", "log#2:TFormUDP::SendLogout()"};
    // A lost login or survey reply is not made good by the program: the user logs in or surveys again.
    row("lost reply: login", apDhcpOpen, {"--drop", "login:1"},
        apDhcpOpenState +
            QStringList{"requests.Login=2", "out:message on FramePassword1: Unable to login the deivce."});
    row("lost reply: site survey", clientSurvey, {"--drop", "survey:1"},
        clientSurveyState + QStringList{"out:surveyed again on FrameSiteSurvey1"});
    row("lost reply: survey of the access-point dialog", clientWpsPin,
        bridge + fastWps + QStringList{"--drop", "survey:2"},
        {"lastWps=pin:HomeNetwork", "out:surveyed again on FormWPSSurvey"});
    row("lost reply: DHCP", apDhcpOpen, {"--drop", "ipsetting:1"},
        apDhcpOpenState.mid(0, 5) + resent +
            QStringList{"requests.IPSetting=2", "log:TFormUDP::TimerWaitTimer() 4"});
    row("lost reply: static IP", apStaticPsk, {"--drop", "ipsetting:1"},
        apStaticPskState + resent + QStringList{"requests.IPSetting=2"});
    row("lost reply: WEP setting", apWep, dhcp + QStringList{"--drop", "wlsetting:1"},
        apWepState + resent + QStringList{"requests.WlSetting=2", "log:TFormUDP::TimerWaitTimer() 5"});
    row("lost reply: WPS push button", apPbc, dhcp + fastWps + QStringList{"--drop", "wpspbc:1"},
        {"lastWps=pbc", "requests.WPSPBC=2", "requests.Login=2", "log:TFormUDP::TimerWaitTimer() 7"});
    row("lost reply: WPS PIN", apPin, dhcp + fastWps + QStringList{"--drop", "wpspin:1"},
        {"lastWps=pin:01234567", "requests.WPSPIN=2", "requests.Login=2",
         "log:TFormUDP::TimerWaitTimer() 8"});
    row("lost reply: mode change", clientSurvey, {"--drop", "setmode:1"},
        clientSurveyState.mid(0, 4) + QStringList{"requests.SetMode=2", "requests.Login=2",
                                                  "log#1:TFormUDP::SendLogout()",
                                                  "log:TFormUDP::TimerWaitTimer() 10"});
    row("lost reply: AP Client WPS PIN", clientWpsPin, bridge + fastWps + QStringList{"--drop", "wpspin:1"},
        {"lastWps=pin:HomeNetwork", "requests.WPSPIN=2", "requests.Login=2"});
    row("lost reply: station setting", clientManual, bridge + QStringList{"--drop", "stationsetconfig:1"},
        clientManualState + resent + QStringList{"requests.StationSetConfig=2"});

    // The device restarts on a request and forgets the login; it is back before a login would time out. A
    // lost change is made good as above; a lost login or configuration read fails the page, and the user's
    // second try logs in anew.
    const auto restart = [](const char* kind) {
        return QStringList{"--restart", QString("%1:1:%2").arg(kind).arg(Scaled(5000) / 2)};
    };
    row("restart: login", apDhcpOpen, restart("login"),
        apDhcpOpenState + QStringList{"restarts=1", "requests.Login=2",
                                      "out:message on FramePassword1: Unable to login the deivce."});
    row("restart: static IP", apStaticPsk, restart("ipsetting"),
        apStaticPskState + resent + QStringList{"restarts=1", "requests.IPSetting=2"});
    row("restart: configuration read after DHCP", apDhcpOpen, {"--restart", "getconfig:3"},
        apDhcpOpenState.mid(0, 5) +
            QStringList{"restarts=1", "out:message on FrameSetupMethod1: Unable to connect to the device.",
                        "requests.Login=2"});
    row("restart: wireless setting", apStaticPsk, restart("wlsetting"),
        apStaticPskState + resent + QStringList{"restarts=1", "requests.WlSetting=2"});
    row("restart: WPS push button", apPbc, dhcp + fastWps + restart("wpspbc"),
        {"restarts=1", "lastWps=pbc", "requests.WPSPBC=2", "requests.Login=2"});
    row("restart: WPS PIN", apPin, dhcp + fastWps + restart("wpspin"),
        {"restarts=1", "lastWps=pin:01234567", "requests.WPSPIN=2", "requests.Login=2"});
    row("restart: mode change", clientSurvey, restart("setmode"),
        clientSurveyState.mid(0, 4) + QStringList{"restarts=1", "requests.SetMode=2", "requests.Login=2"});
    row("restart: AP Client WPS PIN", clientWpsPin, bridge + fastWps + restart("wpspin"),
        {"restarts=1", "lastWps=pin:HomeNetwork", "requests.WPSPIN=2", "requests.Login=2"});
    row("restart: station setting", clientManual, bridge + restart("stationsetconfig"),
        clientManualState + resent + QStringList{"restarts=1", "requests.StationSetConfig=2"});
    // A survey the restarted device ignored: the user's Refresh logs in again before it surveys.
    row("restart: site survey", clientSurvey, restart("survey"),
        clientSurveyState + QStringList{"restarts=1", "out:surveyed again on FrameSiteSurvey1"});

    // A reply after the page stopped waiting changes nothing: the resend's reply ends the step.
    const auto late = [](const char* kind, int waitMs) {
        return QStringList{"--delay", QString("%1:1:%2").arg(kind).arg(Scaled(waitMs) * 3 / 2)};
    };
    row("late reply: login", apDhcpOpen, late("login", 5000),
        apDhcpOpenState +
            QStringList{"out:message on FramePassword1: Unable to login the deivce.", "requests.Login=2"});
    row("late reply: static IP", apStaticPsk, late("ipsetting", 32000),
        apStaticPskState + resent + QStringList{"requests.IPSetting=2", "log:TFormUDP::TimerWaitTimer() 4"});
    row("late reply: WEP setting", apWep, dhcp + late("wlsetting", 32000),
        apWepState + resent + QStringList{"requests.WlSetting=2"});
    row("late reply: WPS push button", apPbc, dhcp + fastWps + late("wpspbc", 10000),
        {"lastWps=pbc", "requests.WPSPBC=2", "requests.Login=2"});
    row("late reply: WPS PIN", apPin, dhcp + fastWps + late("wpspin", 10000),
        {"lastWps=pin:01234567", "requests.WPSPIN=2", "requests.Login=2"});
    row("late reply: AP Client WPS PIN", clientWpsPin, bridge + fastWps + late("wpspin", 10000),
        {"lastWps=pin:HomeNetwork", "requests.WPSPIN=2", "requests.Login=2"});
    row("late reply: mode change", clientSurvey, late("setmode", 28000),
        clientSurveyState.mid(0, 4) + QStringList{"requests.SetMode=2", "requests.Login=2"});
    row("late reply: station setting", clientManual, bridge + late("stationsetconfig", 32000),
        clientManualState + resent + QStringList{"requests.StationSetConfig=2"});

    row("wrong then right password, refused", apDhcpOpen + ";wrongpw=not-it", {},
        apDhcpOpenState + QStringList{"out:message on FramePassword1: Unable to login the deivce."});
    row("wrong then right password, no answer", apDhcpOpen + ";wrongpw=not-it",
        {"--wrong-password", "silent"},
        apDhcpOpenState + QStringList{"out:message on FramePassword1: Unable to login the deivce."});
}

void TestWizardNetns::route() {
    QFETCH(QString, route);
    QFETCH(QStringList, device);
    QFETCH(QStringList, expect);
    CTestFolder folder;
    const QString stateFile = folder.Path("state.json");
    CDevsimProcess sim(m_Net.Dev, QStringList{"--iface", "veth-d1", "--name", "AP-Route", "--mac",
                                              "00:0C:43:5A:00:31", "--password", "s3cret", "--state-json",
                                              stateFile, "--survey", APWIZ_SCRIPTS_DIR "/../demo/aps.json"} +
                                      device);
    QVERIFY(sim.Ready());
    const CRun run = RunWizard(folder, m_Net.Host, route);
    QVERIFY2(run.ExitCode == 0 && run.Output.contains("\nreached "), qPrintable(run.Output));
    // Whatever happened on the way, no page forgot what the user typed.
    QVERIFY2(!run.Output.contains("\nlost "), qPrintable(run.Output));

    QFile file(stateFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject state =
        QJsonDocument::fromJson(file.readAll()).object().value("devices").toArray().first().toObject();
    for (const QString& check : expect) {
        const QString unmet = Unmet(check, state, run);
        QVERIFY2(unmet.isEmpty(), qPrintable(unmet + "\n" + run.Output));
    }
}

QTEST_GUILESS_MAIN(TestWizardNetns)
#include "test_wizard_netns.moc"
