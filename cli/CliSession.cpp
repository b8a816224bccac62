/*
 * Lets the command-line program drive the protocol engine as the wizard does. The session
 * registers itself as the main window, so the engine's posted messages arrive in event() and queue
 * up in m_Posted in arrival order. Next() waits for one queued message in a nested event loop that
 * either the timer or an arriving message ends. AwaitAnswer() builds on Next() and drops every
 * message except the reply or time-out for one wait code. Ask, Answered, Login and Change build on
 * AwaitAnswer(), and SelectDevice and Login write the chosen device, IP and profile into g_Var.
 */
#include "cli/CliSession.h"

#include "core/GlobalVar.h"
#include "core/Utils.h"
#include "platform/Messages.h"
#include "platform/TimerFactory.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>

using namespace CliTimes;

namespace {
// The engine ends every request with a reply or a time-out; this only keeps a lost message from
// stopping the program for good.
constexpr unsigned kGraceMs = 5000;

QString LoginFailed() {
    return g_Var.Message("ER_LOGIN", "Unable to login the deivce.");
}
} // namespace

// The session becomes the main window before the engine exists, and the global FormUDP points at
// the engine this session owns.
CCliSession::CCliSession(double timeScale) : m_Scale(timeScale) {
    SetMainWindow(this);
    m_Engine = std::make_unique<TFormUDP>();
    FormUDP = m_Engine.get();
}

CCliSession::~CCliSession() {
    // The engine goes first while the session is still the main window, which reverses the
    // constructor's order.
    m_Engine.reset(); // logs out when logged in
    SetMainWindow(nullptr);
}

unsigned CCliSession::Ms(unsigned designedMs) const {
    // For example, 4000 ms at scale 0.5 gives 2000. At scale 0.0001 it gives 0.4, which rounds to
    // 0 and is raised to 1, so no wait is ever zero.
    return static_cast<unsigned>(std::max(1.0, std::round(designedMs * m_Scale)));
}

bool CCliSession::event(QEvent* event) {
    const CMessage* message = AsMessage(event);
    if (!message)
        return QObject::event(event);
    // Only engine messages are queued, and in arrival order. Any other event goes to
    // QObject::event above.
    m_Posted.push_back({message->Msg, message->WParam, message->LParam});
    if (m_Waiting)
        m_Waiting->quit();
    return true;
}

// A queued message is returned at once, without running events. The loop runs only when the queue
// is empty.
std::optional<CEngineMessage> CCliSession::Next(unsigned ms) {
    if (m_Posted.empty()) {
        QEventLoop loop;
        QTimer* limit = CTimerFactory::Create(&loop, 0, true);
        connect(limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        // The timer takes an int, so a longer unsigned wait is clamped to INT_MAX.
        CTimerFactory::Start(limit, static_cast<int>(std::min<unsigned>(ms, INT_MAX)));
        // m_Waiting lets event() end the loop as soon as a message is queued, instead of waiting
        // the whole ms.
        m_Waiting = &loop;
        loop.exec();
        m_Waiting = nullptr;
    }
    // The queue is still empty only when the timer ended the loop.
    if (m_Posted.empty())
        return std::nullopt;
    const CEngineMessage message = m_Posted.front();
    m_Posted.pop_front();
    return message;
}

std::optional<CEngineMessage> CCliSession::AwaitAnswer(int waitCmd, unsigned timeoutMs) {
    // The engine's own time-out plus the grace. Ms(4000) = 4000 gives a 9000 ms deadline.
    const QDeadlineTimer deadline(qint64(timeoutMs) + kGraceMs);
    // Each call waits only the time left, never less than 0. Messages for other requests are
    // consumed here and lost.
    while (const std::optional<CEngineMessage> message =
               Next(unsigned(std::max<qint64>(0, deadline.remainingTime())))) {
        if (message->Is(UM_UDP_REPLY, waitCmd) || message->Is(UM_UDP_TIMEOUT, waitCmd))
            return message;
    }
    return std::nullopt;
}

std::optional<CEngineMessage> CCliSession::Ask(const std::function<void(unsigned)>& send, int waitCmd,
                                               unsigned designedMs) {
    // The request and the wait both get the same scaled time.
    send(Ms(designedMs));
    return AwaitAnswer(waitCmd, Ms(designedMs));
}

bool CCliSession::Answered(const std::function<void(unsigned)>& send, int waitCmd, unsigned designedMs) {
    const std::optional<CEngineMessage> answer = Ask(send, waitCmd, designedMs);
    return answer && answer->Msg == UM_UDP_REPLY;
}

CCliResult CCliSession::Discover(std::vector<DeviceRecord>& found) {
    const bool opened = m_Engine->SendDiscover(Ms(kDiscoverMs), true);
    if (!opened)
        return {CliExit::NoDevice, {}}; // the engine's box has told why, on standard error
    // Devices answer without a message of their own: the search ends with its time-out.
    AwaitAnswer(WAIT_DISCOVER, Ms(kDiscoverMs));
    // The device list is read whatever the wait above returned.
    m_Engine->GetDevList(found);
    return {};
}

CCliResult CCliSession::SelectDevice(const QString& mac) {
    std::vector<DeviceRecord> found;
    if (CCliResult result = Discover(found); !result.Ok())
        return result;
    // An empty MAC matches the first device found. A given MAC must equal the text MacToStr makes.
    const auto chosen = std::find_if(found.begin(), found.end(), [&](const DeviceRecord& device) {
        return mac.isEmpty() || MacToStr(device.MAC) == mac;
    });
    if (chosen == found.end())
        return {CliExit::NoDevice, mac.isEmpty() ? QStringLiteral("No device found.")
                                                 : QStringLiteral("Device %1 not found.").arg(mac)};
    // Without --device, more than one device is a usage error. For example, three devices give "3
    // devices found".
    if (mac.isEmpty() && found.size() > 1)
        return {CliExit::Usage,
                QStringLiteral("%1 devices found: choose one with --device MAC").arg(found.size())};
    g_Var.Device = *chosen;
    // The current and new IP and profile are cleared for the newly chosen device before Login
    // fills them.
    CGlobalVar::ResetIP(g_Var.CurIP);
    CGlobalVar::ResetIP(g_Var.NewIP);
    g_Var.ResetProfile(g_Var.CurProfile);
    g_Var.ResetProfile(g_Var.NewProfile);
    return {};
}

CCliResult CCliSession::Login() {
    const std::optional<CEngineMessage> login =
        Ask([this](unsigned ms) { m_Engine->SendLogin(ms); }, WAIT_LOGIN, kLoginMs);
    // The device answered the search, so a login without an answer fails as a refused one does (the wizard
    // says the same for both); a device that stops answering after it is another fault.
    if (!login || login->Msg == UM_UDP_TIMEOUT || login->LParam == 0)
        return {CliExit::LoginRefused, LoginFailed()};
    if (!ReadConfig())
        return {CliExit::NoAnswer, LoginFailed()};
    // The new values start equal to what the device reported, so changes edit a copy of them.
    g_Var.NewIP = g_Var.CurIP;
    g_Var.NewProfile = g_Var.CurProfile;
    return {};
}

bool CCliSession::Change(const std::function<void(unsigned)>& send, int waitCmd, unsigned designedMs,
                         bool logoutFirst) {
    // Each Change call may log in only once. login() uses up that one chance.
    bool relogin = true;
    const auto login = [&] {
        relogin = false;
        m_Engine->SendLogin(Ms(kLoginMs));
        return WAIT_LOGIN;
    };
    // Sends when logged in, else spends the one login of this attempt; nothing when it is spent.
    const auto start = [&]() -> std::optional<int> {
        if (m_Engine->LoggedIn()) {
            send(Ms(designedMs));
            return waitCmd;
        }
        if (!relogin)
            return std::nullopt;
        return login();
    };
    // Example: the request times out while logged in, so the session logs out (when logoutFirst)
    // and logs in. The login reply has LParam 1, so start() sends again, and a reply with LParam 1
    // returns true. A second time-out finds relogin false and ends with false.
    for (std::optional<int> awaited = start(); awaited;) {
        const std::optional<CEngineMessage> answer =
            AwaitAnswer(*awaited, Ms(*awaited == WAIT_LOGIN ? kLoginMs : designedMs));
        if (!answer)
            return false;
        if (answer->Msg == UM_UDP_REPLY && *awaited == waitCmd)
            return answer->LParam != 0;
        if (answer->Msg == UM_UDP_REPLY)
            awaited = answer->LParam != 0 ? start() : std::nullopt;
        else if (*awaited == waitCmd && relogin) {
            if (logoutFirst)
                m_Engine->SendLogout(0);
            awaited = login();
        } else
            awaited.reset();
    }
    return false;
}

bool CCliSession::ReadConfig() {
    return Answered([this](unsigned ms) { m_Engine->SendGetConfig(ms); }, WAIT_GET_CONFIG, kGetConfigMs);
}

bool CCliSession::ReadStationConfig() {
    return Answered([this](unsigned ms) { m_Engine->SendStationGetConfig(ms); }, WAIT_STATION_GET_CONFIG,
                    kStationGetConfigMs);
}

void CCliSession::Pause(unsigned designedMs) {
    WaitWithMessages(Ms(designedMs));
}

// Real adapters are looked up first, then loopback. A name found in neither is simply absent. The
// result is empty only when neither list could be read.
std::optional<CAdapterList> AdaptersNamed(const QStringList& names) {
    std::optional<CAdapterList> chosen;
    for (const AdapterPolicy policy : {AdapterPolicy::RealAdapters, AdapterPolicy::LoopbackOnly}) {
        const std::optional<CAdapterList> adapters = GetAdapterList(policy);
        if (!adapters)
            continue;
        if (!chosen)
            chosen.emplace();
        std::copy_if(adapters->begin(), adapters->end(), std::back_inserter(*chosen),
                     [&](const CAdapterInfo& adapter) { return names.contains(adapter.Name); });
    }
    return chosen;
}
