#include "core/UserGuideEntry.h"

#include "core/Debug.h"
#include "core/GlobalVar.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/TimerFactory.h"
#include "platform/WindowFinder.h"

#include <QFileInfo>
#include <QTimer>
#include <QWidget>

CUserGuideEntry::CUserGuideEntry(QWidget* owner, QTimer* timer)
    : QObject(owner), m_Owner(owner), m_Timer(timer) {}

void CUserGuideEntry::Click() {
    const int result = g_Var.OpenUserGuide();
    if (result == 2)
        MessageBox(m_Owner, g_Var.Message("ER_FILE_UG", "Unable to open the user guide."), g_Var.MsgTitle,
                   MsgButtons::Ok, MsgIcon::Information);
    else if (result == 3 && !m_Timer->isActive())
        OfferReaderSetup(); // while the watch runs the setup is already under way
}

void CUserGuideEntry::OfferReaderSetup() {
    const QString offer = g_Var.Message("MSG_InstAcrobat",
                                        "Acrobat Reader is not installed. Would you like to install it now?");
    if (MessageBox(m_Owner, offer, g_Var.MsgTitle, MsgButtons::YesNo, MsgIcon::None) != IDYES)
        return;
    if (StartReaderSetup())
        CTimerFactory::Start(m_Timer, 10000);
    else
        MessageBox(m_Owner, g_Var.Message("ER_FILE_Acrobat", "Unable to find Acrobat Reader setup file."),
                   g_Var.MsgTitle, MsgButtons::Ok, MsgIcon::Information);
}

// The desktop hands any path to a handler and calls that success, so a missing setup file is caught here.
// A setup program is started; anything else (a package) goes to the desktop's handler for its type.
bool CUserGuideEntry::StartReaderSetup() {
    const QString setup = g_Var.AcrobatReader;
    const QFileInfo file(setup);
    if (setup.isEmpty() || !file.isFile())
        return false;
    m_WatchProcess = !WindowFinder().CanSeeWindows();
    if (!file.isExecutable()) {
        if (m_WatchProcess)
            DebugPrintf(
                "Installer watch: no window lookup on this desktop and no process to follow; the guide "
                "is tried again after the fourth tick");
        m_WatchProcess = false;
        return Shell().Open(setup);
    }
    if (!m_WatchProcess)
        return Shell().StartDetached(setup, {});
    if (!WindowFinder().StartWatched(setup, {}))
        return false;
    DebugPrintf(
        "Installer watch: no window lookup on this desktop (Wayland); following the setup process %lld "
        "instead of the window \"%s\"",
        static_cast<long long>(WindowFinder().WatchedPid()), qPrintable(g_Var.AcrobatReaderTitle));
    return true;
}

// The setup's window, or where windows cannot be seen, its process.
bool CUserGuideEntry::SetupRunning() const {
    if (m_WatchProcess)
        return WindowFinder().WatchedRunning();
    return WindowFinder().TopLevelWindowExists(g_Var.AcrobatReaderTitle);
}

void CUserGuideEntry::Tick() {
    if (SetupRunning()) {
        m_Timer->setInterval(CTimerFactory::Interval(1000));
        return;
    }
    // Misses before and after the setup window was seen add up.
    if (m_Misses++ < 3)
        return;
    m_Timer->stop();
    m_Misses = 0;
    g_Var.OpenUserGuide(); // a failure here is not reported
}
