/*
 * Edits the WEP key length, key and authentication of g_Var.NewProfile. The length combo carries 0
 * for 64-bit and 1 for 128-bit. The authentication combo is rebuilt on each preset entry because
 * its auto item depends on the device mode. CmbWEPSelect sets the key field's limit and empties
 * it, so any stored key must be loaded after it runs. Next validates the key, which also yields
 * its kind, and stores it in the form StoredWEPKey returns.
 */
#include "pages/TFrameWlProfWEP.h"

#include "core/GlobalVar.h"
#include "core/Utils.h"
#include "core/Validation.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// The confirm page's authentication list follows these codes.
enum : int { AUTH_OPEN = 0, AUTH_SHARED = 1, AUTH_AUTO = 2 };
} // namespace

TFrameWlProfWEP::TFrameWlProfWEP(QWidget* parent) : TFrameWlProfPage(parent) {
    GBoxWEP = Own(new QGroupBox(this), "GBoxWEP", kGroupBoxPlace, "Wireless Security");
    LbWEP = AddCaption(GBoxWEP, "LbWEP", 50, "WEP Key Length:");
    CmbWEP = Own(new QComboBox(GBoxWEP), "CmbWEP", ControlPlace(50, 260, 22));
    LbWEPKey = AddCaption(GBoxWEP, "LbWEPKey", 80, "WEP Key:");
    EdtKey1 = Own(new QLineEdit(GBoxWEP), "EdtKey1", ControlPlace(80));
    LbAuthen = AddCaption(GBoxWEP, "LbAuthen", 110, "Authentication:");
    CmbAuthen = Own(new QComboBox(GBoxWEP), "CmbAuthen", ControlPlace(110, 260, 22));
    AddPageButtons();
    connect(CmbWEP, &QComboBox::activated, this, &TFrameWlProfWEP::CmbWEPSelect);
    WatchEntries({CmbWEP, EdtKey1, CmbAuthen});
}

void TFrameWlProfWEP::InitPage() {
    CmbWEP->clear();
    CmbWEP->addItem(g_Var.WEP64, 0);
    CmbWEP->addItem(g_Var.WEP128, 1);
    TFrameBase::InitPage();
}

void TFrameWlProfWEP::FillAuthen() {
    CmbAuthen->clear();
    CmbAuthen->addItem(g_Var.AuthenOpen, AUTH_OPEN);
    CmbAuthen->addItem(g_Var.AuthenShared, AUTH_SHARED);
    // A bridge cannot leave the choice to the access point.
    if (g_Var.DeviceMode == DEVICE_AP)
        CmbAuthen->addItem(g_Var.AuthenAuto, AUTH_AUTO);
}

bool TFrameWlProfWEP::CanEnter(TFrameBase* from, int back, LPARAM param) {
    if (PresetsApply(back)) {
        const _tag_AP_ROFIILE& profile = g_Var.NewProfile;
        // Rebuilt before any selection so that the items match the current device mode.
        FillAuthen();
        if (!SelectComboByValue(CmbWEP, profile.WEPKeyLen))
            SelectComboByValue(CmbWEP, 0);
        // Must come before the key is loaded, because it clears the field.
        CmbWEPSelect();
        EdtKey1->setText(QString::fromUtf8(TextOf(profile.WEPKey)));
        if (g_Var.DeviceMode != DEVICE_AP)
            SelectComboByValue(CmbAuthen, AUTH_OPEN);
        else if (!SelectComboByValue(CmbAuthen, profile.Auth))
            SelectComboByValue(CmbAuthen, AUTH_AUTO);
    }
    return TFrameBase::CanEnter(from, back, param);
}

void TFrameWlProfWEP::Enter(TFrameBase*, int, LPARAM) {
    FocusIfPossible(EdtKey1);
}

void TFrameWlProfWEP::CmbWEPSelect() {
    // A 128-bit key allows 26 characters and a 64-bit key 10. The field is emptied because a key
    // typed for one length does not suit the other.
    EdtKey1->setMaxLength(SelectedCode(CmbWEP, 0) == 1 ? 26 : 10);
    EdtKey1->clear();
}

void TFrameWlProfWEP::BtnNextClick() {
    const int lengthCode = SelectedCode(CmbWEP, 0);
    // Passed by address so that CheckWEPKey can report the kind it found, which StoredWEPKey then
    // uses.
    int kind = WEP_KEY_TEXT;
    if (const CCheck check = CheckWEPKey(lengthCode, EdtKey1->text(), &kind); !check.Ok()) {
        FocusIfPossible(EdtKey1);
        ShowCheck(check);
        return;
    }
    _tag_AP_ROFIILE& profile = g_Var.NewProfile;
    profile.WEPKeyLen = lengthCode;
    CopyUtf8(profile.WEPKey, StoredWEPKey(EdtKey1->text(), kind));
    // Falls back to auto when no authentication item is selected.
    profile.Auth = SelectedCode(CmbAuthen, AUTH_AUTO);
    PostWizard(WIZ_NEXT);
}
