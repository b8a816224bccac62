/*
 * Edits the network name of g_Var.NewProfile. When presets apply, a bridge takes the name of the
 * surveyed access point, and other modes take the Setting/SSID entry of the settings file, falling
 * back to the profile's name. Next validates the name before storing it.
 */
#include "pages/TFrameWlProfSSID.h"

#include "core/GlobalVar.h"
#include "core/Utils.h"
#include "core/Validation.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TFrameWlProfSSID::TFrameWlProfSSID(QWidget* parent) : TFrameWlProfPage(parent) {
    GBoxSSID = Own(new QGroupBox(this), "GBoxSSID", kGroupBoxPlace, "Wireless Network");
    LbSSID = AddCaption(GBoxSSID, "LbSSID", 60, "SSID:");
    EdtSSID = Own(new QLineEdit(GBoxSSID), "EdtSSID", ControlPlace(60));
    EdtSSID->setMaxLength(32);
    AddPageButtons();
    WatchEntries({EdtSSID});
}

bool TFrameWlProfSSID::CanEnter(TFrameBase* from, int back, LPARAM param) {
    if (PresetsApply(back)) {
        const QString ssid =
            g_Var.DeviceMode == DEVICE_WBRIDGE
                ? QString::fromUtf8(TextOf(g_Var.SurveyAP.SSID))
                : g_Var.Ini->ReadString("Setting", "SSID", QString::fromUtf8(TextOf(g_Var.NewProfile.SSID)));
        EdtSSID->setText(ssid);
    }
    return TFrameBase::CanEnter(from, back, param);
}

void TFrameWlProfSSID::Enter(TFrameBase*, int, LPARAM) {
    FocusIfPossible(EdtSSID);
}

void TFrameWlProfSSID::BtnNextClick() {
    const QString ssid = EdtSSID->text();
    // A name longer than the record's 32 bytes is refused rather than cut: a cut name joins no network.
    if (const CCheck check = CheckSSID(ssid); !check.Ok()) {
        ShowCheck(check);
        FocusIfPossible(EdtSSID);
        return;
    }
    CopyUtf8(g_Var.NewProfile.SSID, ssid);
    // Storing a name also resets both channel fields of the profile to 0.
    g_Var.NewProfile.StdChannel = 0;
    g_Var.NewProfile.ExtChannel = 0;
    PostWizard(WIZ_NEXT);
}
