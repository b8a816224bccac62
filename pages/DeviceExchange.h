#pragma once
// One change of the device behind the modal progress window, run the same way by every device page: log in
// first when the engine is logged out, send the page's request, make good one lost reply, let the device
// settle and read its configuration back; the reply to that read ends the exchange with success. Every
// other outcome ends it with failure.
#include "platform/Messages.h"

#include <functional>
#include <vector>

class QWidget;
class TFormProgress;

// How one lost reply to the request is made good, at most once per exchange: not at all, by a new login,
// or by a logout and a new login (for a device that may still hold the old session).
enum class CRetryRule { None, Login, LogoutLogin };

// What a page asks of the exchange.
struct CDeviceRequest {
    // Sends the request with its time-out; false when it could not go out.
    std::function<bool()> Send;
    // The request codes of its replies and time-outs.
    std::vector<WPARAM> Codes;
    CRetryRule Retry = CRetryRule::LogoutLogin;
    // Whether a logged-out engine logs in before the request. That login uses up the exchange's one login,
    // so a lost reply afterwards is not made good.
    bool LoginFirst = true;
    // The pause for the device to take its new settings: before the configuration read, or after its reply.
    unsigned SettleMs = 3000;
    bool SettleAfterRead = false;
    // When set, runs instead of the settle wait and the configuration read once the device has accepted the
    // request: the page then follows the device itself and ends the exchange with ReadConfigAfter or End.
    std::function<void()> Accepted;
    // Runs on the reply to the configuration read, just before success.
    std::function<void()> ConfigRead;
};

class CDeviceExchange {
public:
    enum : unsigned { kLoginMs = 5000, kGetConfigMs = 15000 };

    explicit CDeviceExchange(CDeviceRequest request);
    CDeviceExchange(const CDeviceExchange&) = delete;
    CDeviceExchange& operator=(const CDeviceExchange&) = delete;

    // Shows the progress window over `page` and runs the exchange from it: 1 success, 2 failure (also when
    // the window gave up waiting).
    int Run(QWidget* page);
    // Follows the engine's replies and time-outs while the exchange runs; everything else is the page's.
    void Handle(const CMessage& message);
    // After `waitMs` (messages are handled meanwhile), the configuration read whose reply ends the exchange
    // with success; nothing is read when the exchange ended during the wait.
    void ReadConfigAfter(unsigned waitMs);
    // Ends the exchange: 1 success, 2 failure. An exchange that has ended stays as it ended.
    void End(int result);
    // The progress window is open and nothing has ended the exchange yet.
    bool Running() const;

private:
    void Start();
    void Accept();
    void RetryOrFail();
    void LogIn();
    bool IsRequest(WPARAM code) const;

    const CDeviceRequest m_Request;
    TFormProgress* m_Progress = nullptr;
    bool m_LoginLeft = true;
    // The configuration read is out: only now does a configuration reply or time-out end the exchange. One
    // for a query sent before (the mode page's query on entry) may still come while the exchange starts.
    bool m_Reading = false;
};

// The login a device page makes when the engine is logged out, or when the page has reason to think the
// device forgot it (`again`): true when the page may send; otherwise a login has been sent (or the engine is
// missing) and the page goes on at its reply.
bool LoggedInOrLogIn(bool again = false);
