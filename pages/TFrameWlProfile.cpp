/*
 * TFrameWlProfPage gives every profile sub page the same buttons, caption and control placement,
 * code lookup for combo boxes, and the rule for when presets may overwrite the user's entries.
 * TFrameWlProfile owns the sub pages as hidden children and steps through them: SSID, wireless
 * mode, security, then WEP, PSK or straight to confirm depending on NewProfile.Security.
 * ProfileNext and ProfileBack return true only when the container itself should leave, and false
 * when they moved between sub pages or a page refused. UDP messages go to the sub page being
 * shown.
 */
#include "pages/TFrameWlProfile.h"

#include "core/GlobalVar.h"
#include "core/Utils.h"
#include "core/Validation.h"
#include "pages/TFrameWlProfBand.h"
#include "pages/TFrameWlProfConfirm.h"
#include "pages/TFrameWlProfPSK.h"
#include "pages/TFrameWlProfSSID.h"
#include "pages/TFrameWlProfSecurity.h"
#include "pages/TFrameWlProfWEP.h"
#include "pages/TFrameWlProfWlMode.h"

#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// The default just advances; pages override it to validate and store their entries first.
void TFrameWlProfPage::BtnNextClick() {
    PostWizard(WIZ_NEXT);
}

void TFrameWlProfPage::AddPageButtons() {
    BtnExit = AddWizardButton("BtnExit", kBtnExitPlace, "Exit", WIZ_EXIT);
    BtnBack = AddWizardButton("BtnBack", kBtnBackPlace, "Back", WIZ_BACK);
    BtnNext = AddButton("BtnNext", kBtnNextPlace, "Next");
    // The lambda makes a virtual call, so each page's own BtnNextClick override runs.
    connect(BtnNext, &QAbstractButton::clicked, this, [this] { BtnNextClick(); });
}

// Captions at x 16 and 140 wide end at x 156, right-aligned 10 px before controls placed by
// ControlPlace at x 166.
QLabel* TFrameWlProfPage::AddCaption(QWidget* box, const char* name, int top, const QString& text) {
    QLabel* label = Own(new QLabel(box), name, QRect(16, top, 140, 21), text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QRect TFrameWlProfPage::ControlPlace(int top, int width, int height) {
    return QRect(166, top, width, height);
}

void TFrameWlProfPage::ShowCheck(const CCheck& check) {
    MessageBox(this, CheckMessage(check), g_Var.MsgTitle, MsgButtons::Ok, MsgIcon::Information);
}

// currentData is invalid when no item is selected, for instance in an empty combo, and then the
// none code is returned.
int TFrameWlProfPage::SelectedCode(const QComboBox* combo, int none) {
    const QVariant code = combo->currentData();
    return code.isValid() ? code.toInt() : none;
}

// The key for the current choice: the device choice number, plus the BSSID and SSID of the
// surveyed access point in bridge mode. Picking another device or access point gives a different
// key.
QString TFrameWlProfPage::Choice() {
    QString choice = QString::number(g_Var.DeviceChoices);
    if (g_Var.DeviceMode == DEVICE_WBRIDGE)
        choice += " " + MacToStr(g_Var.SurveyAP.BSSID) + " " + QString::fromUtf8(TextOf(g_Var.SurveyAP.SSID));
    return choice;
}

// Only user actions are watched (textEdited and activated), so the presets a page sets in code
// never count as entries.
void TFrameWlProfPage::WatchEntries(std::initializer_list<QWidget*> controls) {
    const auto entered = [this] { m_EnteredFor = Choice(); };
    for (QWidget* control : controls)
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            connect(edit, &QLineEdit::textEdited, this, entered);
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            connect(combo, &QComboBox::activated, this, entered);
}

// Presets apply on a forward entry unless the user already edited this page for the same choice.
// For example, after an edit under choice "3", a later forward entry under "3" keeps the user's
// values, while an entry under another choice applies presets. Back entries never apply them.
bool TFrameWlProfPage::PresetsApply(int back) {
    if (back != 0 || m_EnteredFor == Choice())
        return false;
    m_EnteredFor.clear(); // a choice picked again later starts afresh too
    return true;
}

template <class T> T* TFrameWlProfile::AddSubPage(const char* name) {
    // Each sub page covers the container at 600 × 323 and stays hidden until ShowSubPage shows it.
    T* page = Own(new T(this), name, QRect(0, 0, 600, 323));
    page->hide();
    return page;
}

TFrameWlProfile::TFrameWlProfile(QWidget* parent) : TFrameBase(parent) {
    FrameWlProfBand1 = AddSubPage<TFrameWlProfBand>("FrameWlProfBand1");
    FrameWlProfSSID1 = AddSubPage<TFrameWlProfSSID>("FrameWlProfSSID1");
    FrameWlProfSecurity1 = AddSubPage<TFrameWlProfSecurity>("FrameWlProfSecurity1");
    FrameWlProfWEP1 = AddSubPage<TFrameWlProfWEP>("FrameWlProfWEP1");
    FrameWlProfPSK1 = AddSubPage<TFrameWlProfPSK>("FrameWlProfPSK1");
    FrameWlProfConfirm1 = AddSubPage<TFrameWlProfConfirm>("FrameWlProfConfirm1");
    FrameWlProfWlMode1 = AddSubPage<TFrameWlProfWlMode>("FrameWlProfWlMode1");
}

void TFrameWlProfile::InitPage() {
    // Only the children that are TFrameBase pages are initialised and hidden.
    for (QObject* component : Components())
        if (auto* page = dynamic_cast<TFrameBase*>(component)) {
            page->InitPage();
            page->hide();
        }
    TFrameBase::InitPage();
}

void TFrameWlProfile::DonePage() {
    for (QObject* component : Components())
        if (auto* page = dynamic_cast<TFrameBase*>(component))
            page->DonePage();
}

// A forward entry always starts again at the SSID page; a back entry keeps the sub page that was
// showing.
void TFrameWlProfile::Enter(TFrameBase*, int back, LPARAM) {
    if (back == 0)
        ShowSubPage(FrameWlProfSSID1, 0);
}

void TFrameWlProfile::HandleMessage(CMessage& message) {
    // Only messages in the UDP range are passed on, and only while a sub page is shown.
    if (m_Current && message.Msg >= UM_UDP_REPLY && message.Msg <= UM_UDP_EVENT)
        m_Current->HandleMessage(message);
}

// The target's CanEnter can refuse before anything changes. After that the old page is hidden and
// left, then the new one is shown, repainted and entered, each told which page is on the other
// side. A null target hides the current page and leaves none current.
bool TFrameWlProfile::ShowSubPage(TFrameBase* to, int back) {
    if (to && !to->CanEnter(m_Current, back, 0))
        return false;
    TFrameBase* previous = m_Current;
    if (previous) {
        previous->hide();
        previous->Leave(to, back, 0);
    }
    if (to) {
        to->show();
        to->repaint();
        to->Enter(previous, back, 0);
    }
    m_Current = to;
    return true;
}

// With no current page, or from the band page, the next page is SSID. An unknown security code
// yields null, so ProfileNext stays where it is.
TFrameBase* TFrameWlProfile::NextSubPage() const {
    if (!m_Current || m_Current == FrameWlProfBand1)
        return FrameWlProfSSID1;
    if (m_Current == FrameWlProfSSID1)
        return FrameWlProfWlMode1;
    if (m_Current == FrameWlProfWlMode1)
        return FrameWlProfSecurity1;
    if (m_Current == FrameWlProfSecurity1) {
        switch (g_Var.NewProfile.Security) {
        case 0:
            return FrameWlProfConfirm1;
        case 1:
            return FrameWlProfWEP1;
        case 2:
            return FrameWlProfPSK1;
        default:
            return nullptr;
        }
    }
    if (m_Current == FrameWlProfWEP1 || m_Current == FrameWlProfPSK1)
        return FrameWlProfConfirm1;
    return nullptr;
}

// The current page's CanLeave can refuse the step. On the confirm page, true tells the caller that
// the container is done.
bool TFrameWlProfile::ProfileNext() {
    if (m_Current && !m_Current->CanLeave(nullptr, 0, 0))
        return false;
    if (m_Current == FrameWlProfConfirm1)
        return true;
    // Choosing no security cleared the keys: the key pages start again from the cleared profile.
    if (m_Current == FrameWlProfSecurity1 && g_Var.NewProfile.Security == 0) {
        FrameWlProfWEP1->ForgetEntries();
        FrameWlProfPSK1->ForgetEntries();
    }
    if (TFrameBase* next = NextSubPage())
        ShowSubPage(next, 0);
    return false;
}

// PrevPage is read before CanLeave runs. True is returned when no sub page is shown, when there is
// no previous page, or from the SSID page, so that the container itself goes back.
bool TFrameWlProfile::ProfileBack() {
    if (!m_Current)
        return true;
    TFrameBase* previous = m_Current->PrevPage;
    if (!m_Current->CanLeave(nullptr, 1, 0))
        return false;
    if (!previous || m_Current == FrameWlProfSSID1)
        return true;
    ShowSubPage(previous, 1);
    return false;
}
