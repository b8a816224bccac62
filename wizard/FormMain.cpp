/*
 * Hosts the wizard's pages in one frameless dialog and works out which page follows which. The
 * constructor builds every page at the same place, applies texts and layout, and initializes and
 * hides each page. It then posts WIZ_NEXT to itself, so the first page appears once the event loop
 * runs. UM_WIZARD messages reach WndProc, which calls GoNext, GoBack or AskExit. Those compute a
 * target with NextTarget or BackRoute and hand it to ShowPage. CurrentPage is the only navigation
 * state kept here; routing also reads and writes g_Var fields such as DeviceMode, SetupMethod and
 * WlSetupMethod.
 */
#include "wizard/FormMain.h"

#include "controls/TImage.h"
#include "core/ApplyTexts.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "pages/FrameBase.h"
#include "pages/TFrameAdhocMode.h"
#include "pages/TFrameDevIPCfg.h"
#include "pages/TFrameDevList.h"
#include "pages/TFrameLicense.h"
#include "pages/TFramePassword.h"
#include "pages/TFrameSetWlMethod.h"
#include "pages/TFrameSetupMethod.h"
#include "pages/TFrameSiteSurvey.h"
#include "pages/TFrameSuccess.h"
#include "pages/TFrameTutorial.h"
#include "pages/TFrameTutorial2.h"
#include "pages/TFrameWPSMethod.h"
#include "pages/TFrameWelcome.h"
#include "pages/TFrameWlConfig.h"
#include "pages/TFrameWlModeSel.h"
#include "pages/TFrameWlProfile.h"
#include "platform/MessageBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QRadioButton>

TFormMain* FormMain = nullptr;

// Every page gets the same 600x323 rectangle starting at y=105, so the pages overlap and only
// show/hide decides which one is seen.
template <class T> T* TFormMain::AddPage(const char* name) {
    return Own(new T(this), name, QRect(0, 105, 600, 323));
}

TFormMain::TFormMain(QWidget* parent) : QDialog(parent) {
    setObjectName("FormMain");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(600, 450);
    ImgBG = Own(new TImage(this), "ImgBG", QRect(0, 0, 600, 450));
    new CWindowDragger(ImgBG);
    FrameWelcome1 = AddPage<TFrameWelcome>("FrameWelcome1");
    FrameLicense1 = AddPage<TFrameLicense>("FrameLicense1");
    FrameTutorial1 = AddPage<TFrameTutorial>("FrameTutorial1");
    FrameTutorial21 = AddPage<TFrameTutorial2>("FrameTutorial21");
    FrameDevList1 = AddPage<TFrameDevList>("FrameDevList1");
    FramePassword1 = AddPage<TFramePassword>("FramePassword1");
    FrameWlModeSel1 = AddPage<TFrameWlModeSel>("FrameWlModeSel1");
    FrameSetupMethod1 = AddPage<TFrameSetupMethod>("FrameSetupMethod1");
    FrameDevIPCfg1 = AddPage<TFrameDevIPCfg>("FrameDevIPCfg1");
    FrameSetWlMethod1 = AddPage<TFrameSetWlMethod>("FrameSetWlMethod1");
    FrameWlProfile1 = AddPage<TFrameWlProfile>("FrameWlProfile1");
    FrameWPSMethod1 = AddPage<TFrameWPSMethod>("FrameWPSMethod1");
    FrameSiteSurvey1 = AddPage<TFrameSiteSurvey>("FrameSiteSurvey1");
    FrameSuccess1 = AddPage<TFrameSuccess>("FrameSuccess1");
    FrameAdhocMode1 = AddPage<TFrameAdhocMode>("FrameAdhocMode1");
    FrameWlConfig1 = AddPage<TFrameWlConfig>("FrameWlConfig1");

    setWindowTitle(g_Var.AppTitle);
    {
        // Each CIniLock lives only inside its braces, so the ini is held for one read at a time
        // and released between the texts and the layout.
        CIniLock lock(*g_Var.Ini);
        ApplyTexts(this, "FormMain", lock.Reader());
    }
    // With no FormRes the background image is simply left without a picture.
    if (FormRes)
        ImgBG->SetPicture(FormRes->ImgBGMain->Picture());
    {
        CIniLock lock(*g_Var.Ini);
        ApplyLayout(this, "FormMain", lock.Reader());
    }
    // InitPage runs only after texts and layout are applied, and every page is hidden, so nothing
    // shows until the first navigation.
    for (QObject* component : Components())
        if (auto* page = dynamic_cast<TFrameBase*>(component)) {
            page->InitPage();
            page->hide();
        }
    CenterOnScreen(this);
    // With no current page, NextTarget returns FrameLicense1, so the posted WIZ_NEXT below opens
    // the license page, not the welcome page.
    CurrentPage = nullptr;
    // Posted rather than called, so the first Enter happens after the constructor has returned and
    // the event loop delivers the message.
    PostMessage(this, UM_WIZARD, WIZ_NEXT, 0);
}

// Gives every page its DonePage call while the pages still exist.
TFormMain::~TFormMain() {
    for (QObject* component : Components())
        if (auto* page = dynamic_cast<TFrameBase*>(component))
            page->DonePage();
}

// Asking for the page already shown returns true without running any hook. Either the current
// page's CanLeave or the target's CanEnter can veto, returning false with nothing changed. The old
// page is hidden before its Leave, and the new page is shown before its Enter. A null page just
// hides the current one. GoNext passes back=0, while a Route defaults to 1.
bool TFormMain::ShowPage(TFrameBase* page, int back, LPARAM param) {
    if (page == CurrentPage)
        return true;
    if (CurrentPage && !CurrentPage->CanLeave(page, back, param))
        return false;
    if (page && !page->CanEnter(CurrentPage, back, param))
        return false;
    TFrameBase* old = CurrentPage;
    if (old) {
        old->hide();
        old->Leave(page, back, param);
    }
    if (page) {
        page->show();
        page->Enter(old, back, param);
    }
    CurrentPage = page;
    return true;
}

bool TFormMain::StaticAddressChosen() const {
    return FrameSetupMethod1->RBtnSetIP->isChecked();
}

// Sets SetupMethod to 1 and copies the current IP and profile into the new values, so the wireless
// step starts from the device's present settings. For example, with SetupMethod 0 and no static
// address chosen, the IP page is skipped straight to this result.
TFrameBase* TFormMain::WirelessPageAfterIP() {
    g_Var.SetupMethod = 1;
    g_Var.NewIP = g_Var.CurIP;
    g_Var.NewProfile = g_Var.CurProfile;
    return g_Var.DeviceMode == DEVICE_AP ? static_cast<TFrameBase*>(FrameSetWlMethod1) : FrameWlProfile1;
}

// A null result means no move: GoNext then does nothing and the page stays. For example, on
// FrameSetupMethod1 with SetupMethod 2, the result is nullptr.
TFrameBase* TFormMain::NextTarget() {
    TFrameBase* page = CurrentPage;
    const bool ap = g_Var.DeviceMode == DEVICE_AP;
    if (!page || page == FrameWelcome1)
        return FrameLicense1;
    if (page == FrameLicense1)
        return FrameTutorial1;
    if (page == FrameTutorial1)
        return FrameTutorial21;
    if (page == FrameTutorial21)
        return FrameDevList1;
    if (page == FrameDevList1)
        return FramePassword1;
    if (page == FramePassword1)
        return FrameWlModeSel1;
    if (page == FrameWlModeSel1)
        return ap ? static_cast<TFrameBase*>(FrameSetupMethod1) : FrameSiteSurvey1;
    if (page == FrameSetupMethod1) {
        if (g_Var.SetupMethod == 0)
            return StaticAddressChosen() ? FrameDevIPCfg1 : WirelessPageAfterIP();
        if (g_Var.SetupMethod == 1)
            return ap ? static_cast<TFrameBase*>(FrameSetWlMethod1) : FrameWlProfile1;
        return nullptr;
    }
    if (page == FrameDevIPCfg1)
        return WirelessPageAfterIP();
    if (page == FrameSetWlMethod1) {
        if (g_Var.WlSetupMethod == 0)
            return FrameWPSMethod1;
        if (g_Var.WlSetupMethod == 1)
            return ap ? static_cast<TFrameBase*>(FrameWlProfile1) : FrameSiteSurvey1;
        return nullptr;
    }
    if (page == FrameSiteSurvey1) {
        switch (g_Var.WlSetupMethod) {
        case 0:
            return FrameWPSMethod1;
        case 1:
            return FrameWlProfile1;
        case 2:
            return FrameSetupMethod1;
        default:
            return nullptr;
        }
    }
    // When ProfileNext returns false, the wizard stays on the profile page.
    if (page == FrameWlProfile1)
        return FrameWlProfile1->ProfileNext() ? FrameSuccess1 : nullptr;
    if (page == FrameWPSMethod1)
        return FrameSuccess1;
    // The success page leads back to the setup method page, so another device setting can be made.
    if (page == FrameSuccess1)
        return FrameSetupMethod1;
    return nullptr; // the ad-hoc and wireless configuration pages lead nowhere
}

void TFormMain::GoNext(LPARAM param) {
    if (TFrameBase* target = NextTarget())
        ShowPage(target, 0, param);
}

// A Route built as {target} keeps back=1. The license and tutorial pages instead end the wizard,
// which GoBack turns into done(2).
TFormMain::Route TFormMain::BackRoute() {
    TFrameBase* page = CurrentPage;
    const bool ap = g_Var.DeviceMode == DEVICE_AP;
    if (page == FrameLicense1 || page == FrameTutorial1)
        return {nullptr, 1, true};
    if (page == FrameTutorial21)
        return {FrameTutorial1};
    if (page == FrameDevList1)
        return {FrameTutorial21};
    if (page == FramePassword1 || page == FrameWlModeSel1)
        return {FrameDevList1};
    if (page == FrameSetupMethod1)
        return {ap ? static_cast<TFrameBase*>(FrameWlModeSel1) : FrameSiteSurvey1};
    if (page == FrameDevIPCfg1)
        return {FrameSetupMethod1};
    if (page == FrameSetWlMethod1)
        return {StaticAddressChosen() ? static_cast<TFrameBase*>(FrameDevIPCfg1) : FrameSetupMethod1};
    if (page == FrameSiteSurvey1 || page == FrameSuccess1)
        return {FrameWlModeSel1};
    if (page == FrameWlProfile1)
        return ProfileBackRoute(ap);
    if (page == FrameWPSMethod1) {
        // Forward into the wireless method page, so it remembers the WPS page as where it came from.
        if (ap)
            return {FrameSetWlMethod1, 0};
        return {FrameSiteSurvey1};
    }
    return {}; // no page yet, the welcome, ad-hoc and wireless configuration pages
}

// A false ProfileBack keeps the wizard on the profile page. So does a non-AP device with
// WlSetupMethod 0, which returns the empty route.
TFormMain::Route TFormMain::ProfileBackRoute(bool ap) {
    if (!FrameWlProfile1->ProfileBack())
        return {};
    if (ap)
        return {FrameSetWlMethod1};
    if (g_Var.WlSetupMethod == 1)
        return {FrameSiteSurvey1};
    if (g_Var.WlSetupMethod == 2)
        return {StaticAddressChosen() ? static_cast<TFrameBase*>(FrameDevIPCfg1) : FrameSetupMethod1};
    return {};
}

// Ending here uses result 2, the same value reject() gives.
void TFormMain::GoBack(LPARAM param) {
    const Route route = BackRoute();
    if (route.endWizard)
        done(2);
    else if (route.target)
        ShowPage(route.target, route.back, param);
}

// Any answer other than IDNO ends the run with result 1.
void TFormMain::AskExit() {
    const QString text = g_Var.Message("MSG_Exit", "Do you want to exit the Setup Wizard?");
    if (MessageBox(this, text, g_Var.MsgTitle, MsgButtons::YesNo, MsgIcon::None) != IDNO)
        done(1);
}

void TFormMain::reject() {
    done(2);
}

// The check on isVisible means a dialog already hidden does not ask again.
void TFormMain::closeEvent(QCloseEvent* e) {
    e->ignore(); // a Yes ends the modal run through done(), which hides the window
    if (isVisible())
        AskExit();
}

// Only plain Escape is caught here; every other key, including Escape with modifiers, goes to
// QDialog.
void TFormMain::keyPressEvent(QKeyEvent* e) {
    // The wizard has no cancel button: Escape asks, as Exit does.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        AskExit();
        return;
    }
    QDialog::keyPressEvent(e);
}

// An unknown WParam is ignored. Messages from UM_UDP_REPLY through UM_UDP_EVENT, both included, go
// to the current page with SendMessage, and are dropped while no page is current.
void TFormMain::WndProc(CMessage& message) {
    if (message.Msg == UM_WIZARD) {
        switch (message.WParam) {
        case WIZ_EXIT:
            AskExit();
            break;
        case WIZ_NEXT:
            GoNext(message.LParam);
            break;
        case WIZ_BACK:
            GoBack(message.LParam);
            break;
        default:
            break;
        }
    } else if (message.Msg >= UM_UDP_REPLY && message.Msg <= UM_UDP_EVENT && CurrentPage) {
        SendMessage(CurrentPage, message.Msg, message.WParam, message.LParam);
    }
}

// Any event that AsMessage recognizes is reported as handled, even when WndProc ignores it.
bool TFormMain::event(QEvent* e) {
    if (CMessage* message = AsMessage(e)) {
        WndProc(*message);
        return true;
    }
    return QDialog::event(e);
}
