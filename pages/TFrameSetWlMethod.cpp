/*
 * Lets the user pick WPS or manual wireless setup and records the pick in g_Var.WlSetupMethod
 * before moving the wizard on. A forward entry resets the choice to Manual. It also replaces the
 * WPS explanation with text from the settings file's String section, picking the key by whether
 * the device is in AP mode. An entry with any other back value keeps the earlier choice and text.
 */
#include "pages/TFrameSetWlMethod.h"

#include "core/GlobalVar.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

TFrameSetWlMethod::TFrameSetWlMethod(QWidget* parent) : TFrameBase(parent) {
    GBoxSetWlMethod = Own(new QGroupBox(this), "GBoxSetWlMethod", kGroupBoxPlace, "Wireless Setup Method");
    LbSetWlInfo =
        Own(new QLabel(GBoxSetWlMethod), "LbSetWlInfo", QRect(16, 24, 528, 18), "Wireless Configuration");
    RBtnManual = Own(new QRadioButton(GBoxSetWlMethod), "RBtnManual", QRect(32, 50, 512, 20), "Manual Setup");
    RBtnWPS = Own(new QRadioButton(GBoxSetWlMethod), "RBtnWPS", QRect(32, 74, 512, 20),
                  "Wi-Fi Protected Setup (WPS)");
    LbSetWlMsg =
        Own(new QLabel(GBoxSetWlMethod), "LbSetWlMsg", QRect(16, 104, 528, 120),
            "WPS automates the setup process between this device and another wireless adapter that "
            "supports WPS. Please note that your wireless adapter must support WPS in order for this "
            "technology to work. Not all adapters support WPS. Please refer to your wireless "
            "adapter’s user guide to confirm this feature is support.");
    LbSetWlMsg->setWordWrap(true);
    // Top-aligned, so a shorter text from the settings file starts at the top of the 120-pixel
    // box.
    LbSetWlMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LbClickNext =
        Own(new QLabel(GBoxSetWlMethod), "LbClickNext", QRect(300, 234, 244, 18), "Click Next to continue");
    LbClickNext->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BtnExit = AddWizardButton("BtnExit", kBtnExitPlace, "Exit", WIZ_EXIT);
    BtnBack = AddWizardButton("BtnBack", kBtnBackPlace, "Back", WIZ_BACK);
    BtnNext = AddButton("BtnNext", kBtnNextPlace, "Next");
    connect(BtnNext, &QAbstractButton::clicked, this, &TFrameSetWlMethod::BtnNextClick);
}

bool TFrameSetWlMethod::CanEnter(TFrameBase* from, int back, LPARAM param) {
    if (back == 0) {
        RBtnManual->setChecked(true);
        const char* key =
            g_Var.DeviceMode == DEVICE_AP ? "SetWlMethod_AP_MODE_MSG" : "SetWlMethod_BRIDGE_MODE_MSG";
        // A missing key yields the empty default, so the constructor's built-in text is replaced
        // rather than kept.
        LbSetWlMsg->setText(g_Var.Ini->ReadString("String", key, ""));
    }
    return TFrameBase::CanEnter(from, back, param);
}

// With neither choice shown, the method chosen before stays.
void TFrameSetWlMethod::BtnNextClick() {
    // WPS is stored as 0 and Manual as 1; the site survey page also stores 0 for WPS.
    if (RBtnWPS->isChecked())
        g_Var.WlSetupMethod = 0;
    else if (RBtnManual->isChecked())
        g_Var.WlSetupMethod = 1;
    PostWizard(WIZ_NEXT);
}
