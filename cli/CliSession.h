#pragma once
// One run of the command-line program against the protocol engine: it stands in for the application's main
// window, receives what the engine posts, and walks the same request steps as the wizard's pages, written
// as plain sequences that wait for the engine's messages.
#include "cli/CliOptions.h"
#include "protocol/TFormUDP.h"

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QEventLoop;

// The time-outs and waits the wizard's pages use, before --timeout scales them.
namespace CliTimes {
constexpr unsigned kDiscoverMs = 4000;
constexpr unsigned kLoginMs = 5000;
constexpr unsigned kGetConfigMs = 15000;
constexpr unsigned kStationGetConfigMs = 3000;
constexpr unsigned kSetModeMs = 28000;
constexpr unsigned kSettingMs = 32000;
constexpr unsigned kSettleMs = 3000; // after a change, before the read-back
constexpr unsigned kSurveyMs = 7000;
constexpr unsigned kWPSRequestMs = 10000;
constexpr unsigned kWPSRunMs = 180000;
constexpr unsigned kWPSGiveUpMs = 300000;
constexpr unsigned kWPSIdleWindowMs = 100000;
constexpr unsigned kWPSIdleWaitMs = 25000;
constexpr unsigned kWPSConfiguredWaitMs = 10000;
} // namespace CliTimes

// The outcome of a step: an exit code and, on failure, the one line to show.
struct CCliResult {
    CliExit Code = CliExit::Ok;
    QString Message;
    bool Ok() const { return Code == CliExit::Ok; }
};

// One message the engine posted.
struct CEngineMessage {
    int Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    bool Is(int msg, int waitCmd) const { return Msg == msg && WParam == WPARAM(waitCmd); }
};

class CCliSession : public QObject {
public:
    explicit CCliSession(double timeScale);
    ~CCliSession() override;

    TFormUDP& Engine() { return *m_Engine; }
    // A designed time-out or wait, scaled by --timeout.
    unsigned Ms(unsigned designedMs) const;

    // Searches on every adapter and waits the whole search time.
    CCliResult Discover(std::vector<DeviceRecord>& found);
    // Discovers, then picks the device by MAC (or the only one found) as the wizard's device list does.
    CCliResult SelectDevice(const QString& mac);
    // Login, then the configuration read, as the password page does; NewIP and NewProfile start as copies.
    CCliResult Login();
    // Sends one request (`send` gets its scaled time-out) and waits for its reply or time-out; nothing
    // when the engine posted neither.
    std::optional<CEngineMessage> Ask(const std::function<void(unsigned)>& send, int waitCmd,
                                      unsigned designedMs);
    // The same, true when the device replied.
    bool Answered(const std::function<void(unsigned)>& send, int waitCmd, unsigned designedMs);
    // The request pattern of the pages: sends when logged in, else logs in first; after a time-out of the
    // request one new login (after a logout when `logoutFirst`) and a resend. True when the device
    // accepted the change.
    bool Change(const std::function<void(unsigned)>& send, int waitCmd, unsigned designedMs,
                bool logoutFirst);
    // Reads the configuration back; true when the device answered.
    bool ReadConfig();
    // Asks a bridge for its own WPS PIN; true when the device answered.
    bool ReadStationConfig();
    // Waits while engine messages keep arriving (they queue up for later).
    void Pause(unsigned designedMs);

    // The next message the engine posts; nothing when `ms` pass first.
    std::optional<CEngineMessage> Next(unsigned ms);

protected:
    bool event(QEvent* event) override;

private:
    // The answer to one request: its reply or time-out, skipping everything else.
    std::optional<CEngineMessage> AwaitAnswer(int waitCmd, unsigned timeoutMs);

    double m_Scale;
    std::unique_ptr<TFormUDP> m_Engine;
    std::deque<CEngineMessage> m_Posted;
    QEventLoop* m_Waiting = nullptr;
};

// Only the named adapters, looked up among the real ones and loopback; in the system's order.
std::optional<CAdapterList> AdaptersNamed(const QStringList& names);
