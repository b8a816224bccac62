/*
 * Chooses the security mode of g_Var.NewProfile. The combo's item data are the codes 0, 1 and 2,
 * and the container's NextSubPage switches on the stored code to pick the WEP page, the PSK page
 * or the confirm page. When presets apply, a bridge starts from the surveyed access point's
 * security and other modes from none.
 */
#include "pages/TFrameWlProfSecurity.h"

#include "core/GlobalVar.h"
#include "core/Utils.h"
#include "core/Validation.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <cstring>

namespace {
enum : int { SECURITY_NONE = 0, SECURITY_WEP = 1, SECURITY_WPAPSK = 2 };

// The survey's codes: encryption 0 none, 1 WEP; authentication 2 WPA-PSK, 3 WPA2-PSK, 4 either.
int SecurityOfSurveyedAP(const SurveyRecord& ap) {
    if (ap.Encryption == 0)
        return SECURITY_NONE;
    if (ap.Encryption == 1)
        return SECURITY_WEP;
    // Encryption codes other than 0 and 1 fall to the authentication test; for example, encryption
    // 2 with authentication 3 gives SECURITY_WPAPSK. An authentication outside 2 … 4 gives none.
    return ap.Auth >= 2 && ap.Auth <= 4 ? SECURITY_WPAPSK : SECURITY_NONE;
}
} // namespace

TFrameWlProfSecurity::TFrameWlProfSecurity(QWidget* parent) : TFrameWlProfPage(parent) {
    GBoxSecurity = Own(new QGroupBox(this), "GBoxSecurity", kGroupBoxPlace, "Wireless Security");
    LbSecurity = AddCaption(GBoxSecurity, "LbSecurity", 60, "Security Mode:");
    CmbSecurity = Own(new QComboBox(GBoxSecurity), "CmbSecurity", ControlPlace(60, 260, 22));
    AddPageButtons();
    WatchEntries({CmbSecurity});
}

void TFrameWlProfSecurity::InitPage() {
    CmbSecurity->clear();
    CmbSecurity->addItem(g_Var.SecurityNone, SECURITY_NONE);
    CmbSecurity->addItem(g_Var.SecurityWEP, SECURITY_WEP);
    CmbSecurity->addItem(g_Var.SecurityWPAPSK, SECURITY_WPAPSK);
    TFrameBase::InitPage();
}

bool TFrameWlProfSecurity::CanEnter(TFrameBase* from, int back, LPARAM param) {
    if (PresetsApply(back))
        SelectComboByValue(CmbSecurity, g_Var.DeviceMode == DEVICE_WBRIDGE
                                            ? SecurityOfSurveyedAP(g_Var.SurveyAP)
                                            : SECURITY_NONE);
    return TFrameBase::CanEnter(from, back, param);
}

void TFrameWlProfSecurity::BtnNextClick() {
    // With no item selected, the code falls back to none, which also clears the keys.
    g_Var.NewProfile.Security = SelectedCode(CmbSecurity, SECURITY_NONE);
    if (g_Var.NewProfile.Security == SECURITY_NONE)
        ResetProfileKeys(g_Var.NewProfile);
    PostWizard(WIZ_NEXT);
}
