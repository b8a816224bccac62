/*
 * Edits the WPA mode and pre-shared key of g_Var.NewProfile. InitPage loads the mode combo with
 * codes as item data. On an entry where presets apply, CanEnter picks the mode (from the surveyed
 * access point on a bridge, otherwise from the profile) and loads the stored key. The cipher label
 * is derived from the selected mode through CipherOfWPAMode and is never chosen directly.
 * BtnNextClick validates the key, stores mode, key and derived cipher, and moves the wizard on.
 */
#include "pages/TFrameWlProfPSK.h"

#include "core/GlobalVar.h"
#include "core/Utils.h"
#include "core/Validation.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// These codes are both the combo's item data and the values stored in NewProfile.WPAMode, which
// the confirm page maps back to text.
enum : int { WPA_ONLY = 0, WPA2_ONLY = 1, WPA_EITHER = 2 };

// The survey's authentication codes: 2 WPA-PSK, 3 WPA2-PSK.
int WPAModeOfSurveyedAP(const SurveyRecord& ap) {
    if (ap.Auth == 2)
        return WPA_ONLY;
    // Any other authentication code falls to WPA_EITHER.
    return ap.Auth == 3 ? WPA2_ONLY : WPA_EITHER;
}

// Cipher code 0 is TKIP and 1 is AES; every other code reads as auto.
QString CipherText(int cipher) {
    switch (cipher) {
    case 0:
        return g_Var.CipherTKIP;
    case 1:
        return g_Var.CipherAES;
    default:
        return g_Var.CipherAuto;
    }
}
} // namespace

TFrameWlProfPSK::TFrameWlProfPSK(QWidget* parent) : TFrameWlProfPage(parent) {
    GBoxPSK = Own(new QGroupBox(this), "GBoxPSK", kGroupBoxPlace, "Wireless Security");
    LbWPAMode = AddCaption(GBoxPSK, "LbWPAMode", 50, "WPA Mode:");
    CmbWPAMode = Own(new QComboBox(GBoxPSK), "CmbWPAMode", ControlPlace(50, 260, 22));
    LbPassphrase = AddCaption(GBoxPSK, "LbPassphrase", 80, "Pre-Shared Key:");
    // 64 characters need the box's full width.
    EdtPassphrase = Own(new QLineEdit(GBoxPSK), "EdtPassphrase", ControlPlace(80, 378));
    EdtPassphrase->setMaxLength(64);
    LbCipher = AddCaption(GBoxPSK, "LbCipher", 110, "Cipher Type:");
    LbCipherValue = Own(new QLabel(GBoxPSK), "LbCipherValue", ControlPlace(110), "");
    AddPageButtons();
    // activated fires only on the user's pick, so the cipher label is refreshed here for user
    // changes and explicitly in CanEnter for presets.
    connect(CmbWPAMode, &QComboBox::activated, this, &TFrameWlProfPSK::CmbWPAModeSelect);
    WatchEntries({CmbWPAMode, EdtPassphrase});
}

void TFrameWlProfPSK::InitPage() {
    CmbWPAMode->clear();
    CmbWPAMode->addItem(g_Var.WPA_WPA, WPA_ONLY);
    CmbWPAMode->addItem(g_Var.WPA_WPA2, WPA2_ONLY);
    CmbWPAMode->addItem(g_Var.WPA_WPAAuto, WPA_EITHER);
    TFrameBase::InitPage();
}

int TFrameWlProfPSK::WPAModeCode() const {
    return SelectedCode(CmbWPAMode, WPA_EITHER);
}

bool TFrameWlProfPSK::CanEnter(TFrameBase* from, int back, LPARAM param) {
    if (PresetsApply(back)) {
        // A bridge follows the surveyed access point. An access point keeps the profile's mode and
        // falls back to WPA_EITHER when that code is not in the combo.
        if (g_Var.DeviceMode != DEVICE_AP)
            SelectComboByValue(CmbWPAMode, WPAModeOfSurveyedAP(g_Var.SurveyAP));
        else if (!SelectComboByValue(CmbWPAMode, g_Var.NewProfile.WPAMode))
            SelectComboByValue(CmbWPAMode, WPA_EITHER);
        EdtPassphrase->setText(QString::fromUtf8(TextOf(g_Var.NewProfile.PassPhrase)));
        // A programmatic selection does not emit activated, so the cipher label is updated by
        // hand.
        CmbWPAModeSelect();
    }
    return TFrameBase::CanEnter(from, back, param);
}

void TFrameWlProfPSK::Enter(TFrameBase*, int, LPARAM) {
    FocusIfPossible(EdtPassphrase);
}

void TFrameWlProfPSK::CmbWPAModeSelect() {
    LbCipherValue->setText(CipherText(CipherOfWPAMode(WPAModeCode())));
}

void TFrameWlProfPSK::BtnNextClick() {
    // A refused key stores nothing and keeps the page open with the field focused.
    if (const CCheck check = CheckPassPhrase(EdtPassphrase->text()); !check.Ok()) {
        FocusIfPossible(EdtPassphrase);
        ShowCheck(check);
        return;
    }
    _tag_AP_ROFIILE& profile = g_Var.NewProfile;
    profile.WPAMode = WPAModeCode();
    CopyUtf8(profile.PassPhrase, EdtPassphrase->text());
    // From the mode, not from the label's text: two cipher texts may read alike in a settings file.
    profile.WPACipher = CipherOfWPAMode(profile.WPAMode);
    PostWizard(WIZ_NEXT);
}
