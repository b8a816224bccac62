/*
 * Drives one device change from the engine's messages. Run opens the progress window, whose first
 * tick calls Start. Start logs in or sends the request, and Handle sorts each reply or time-out by
 * its request code into Accept, RetryOrFail, a second Start after the login, or the end after the
 * configuration read. m_LoginLeft allows one login per exchange, shared by the first login and the
 * retry, and m_Reading keeps stale configuration replies from ending it. Results reach the window
 * only through End, which takes effect only while the window is still open.
 */
#include "pages/DeviceExchange.h"

#include "core/Utils.h"
#include "pages/FormProgress.h"
#include "protocol/TFormUDP.h"

#include <algorithm>

namespace {
// A screen reader hears what the exchange waits for as it goes.
void Tell(TFormProgress* progress, TFormProgress::Waiting what) {
    if (progress)
        progress->SetWaiting(what);
}
} // namespace

CDeviceExchange::CDeviceExchange(CDeviceRequest request) : m_Request(std::move(request)) {}

int CDeviceExchange::Run(QWidget* page) {
    TFormProgress progress(page ? page->window() : nullptr);
    // Start runs from the window's first tick, so nothing is sent before the window is shown and
    // Running() is true.
    progress.OnProc = [this] { Start(); };
    m_Progress = &progress;
    m_LoginLeft = true;
    m_Reading = false;
    const int result = progress.Execute(page);
    // The window is a local that dies on return. Clearing the pointer makes Running() false, so
    // later messages are ignored.
    m_Progress = nullptr;
    return result;
}

bool CDeviceExchange::Running() const {
    // done() hides the dialog, so a hidden window means the exchange has ended.
    return m_Progress && m_Progress->isVisible();
}

// A window that has already closed keeps its result: a late success must not overturn a give-up.
void CDeviceExchange::End(int result) {
    if (Running())
        m_Progress->SetModalResult(result);
}

// Also the step after a successful login.
void CDeviceExchange::Start() {
    if (!FormUDP) {
        End(2);
    } else if (!m_Request.LoginFirst || FormUDP->LoggedIn()) {
        Tell(m_Progress, TFormProgress::Waiting::Send);
        if (!m_Request.Send())
            End(2);
    } else if (m_LoginLeft) {
        LogIn();
    } else {
        End(2);
    }
}

void CDeviceExchange::LogIn() {
    m_LoginLeft = false;
    Tell(m_Progress, TFormProgress::Waiting::Login);
    if (!FormUDP->SendLogin(kLoginMs))
        End(2);
}

bool CDeviceExchange::IsRequest(WPARAM code) const {
    return std::find(m_Request.Codes.begin(), m_Request.Codes.end(), code) != m_Request.Codes.end();
}

void CDeviceExchange::Handle(const CMessage& message) {
    const bool reply = message.Msg == UM_UDP_REPLY;
    if (!Running() || (!reply && message.Msg != UM_UDP_TIMEOUT))
        return;
    // A reply with LParam 0 is a refusal and fails at once. Only a time-out of the request is
    // retried.
    const bool accepted = reply && message.LParam != 0;
    if (IsRequest(message.WParam)) {
        if (accepted)
            Accept();
        else if (reply)
            End(2);
        else
            RetryOrFail();
    } else if (message.WParam == WAIT_LOGIN) {
        // After an accepted login, Start runs again and now finds the engine logged in, so it
        // sends.
        if (accepted)
            Start();
        else
            End(2);
    } else if (message.WParam == WAIT_GET_CONFIG && m_Reading) {
        if (!reply) {
            End(2);
            return;
        }
        if (m_Request.SettleAfterRead && m_Request.SettleMs > 0) {
            Tell(m_Progress, TFormProgress::Waiting::Settle);
            WaitWithMessages(m_Request.SettleMs);
        }
        // The window may have given up during the settle wait.
        if (!Running())
            return;
        if (m_Request.ConfigRead)
            m_Request.ConfigRead();
        End(1);
    }
}

void CDeviceExchange::Accept() {
    if (m_Request.Accepted)
        m_Request.Accepted();
    else
        ReadConfigAfter(m_Request.SettleAfterRead ? 0 : m_Request.SettleMs);
}

void CDeviceExchange::RetryOrFail() {
    // A login already spent, for example by LoginFirst, leaves nothing to retry with.
    if (m_Request.Retry == CRetryRule::None || !m_LoginLeft) {
        End(2);
        return;
    }
    if (m_Request.Retry == CRetryRule::LogoutLogin)
        FormUDP->SendLogout(0);
    LogIn();
}

void CDeviceExchange::ReadConfigAfter(unsigned waitMs) {
    if (waitMs > 0) {
        Tell(m_Progress, TFormProgress::Waiting::Settle);
        WaitWithMessages(waitMs);
    }
    if (!Running())
        return;
    Tell(m_Progress, TFormProgress::Waiting::Read);
    m_Reading = true;
    if (!FormUDP || !FormUDP->SendGetConfig(kGetConfigMs))
        End(2);
}

bool LoggedInOrLogIn(bool again) {
    if (!FormUDP)
        return false;
    if (FormUDP->LoggedIn() && !again)
        return true;
    // The login's outcome arrives later as a WAIT_LOGIN message. The result is false even when the
    // send itself failed.
    FormUDP->SendLogin(CDeviceExchange::kLoginMs);
    return false;
}
