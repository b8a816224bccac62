/*
 * Builds a wireless-type page: a group box with Adhoc and Infrastructure radio buttons, each over
 * a description, plus the shared navigation buttons. Nothing here connects to the radio buttons or
 * reads the choice.
 */
#include "pages/TFrameWlConfig.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

TFrameWlConfig::TFrameWlConfig(QWidget* parent) : TFrameBase(parent) {
    GBoxWlConfig = Own(new QGroupBox(this), "GBoxWlConfig", kGroupBoxPlace, "Wireless Configuration");
    RBtnAdhoc = Own(new QRadioButton(GBoxWlConfig), "RBtnAdhoc", QRect(16, 30, 528, 20), "Adhoc");
    LbAdhocInfo = Own(new QLabel(GBoxWlConfig), "LbAdhocInfo", QRect(36, 52, 508, 36),
                      "Use this mode if you only plan to have a completely wireless network environment.");
    RBtnInfrastructure =
        Own(new QRadioButton(GBoxWlConfig), "RBtnInfrastructure", QRect(16, 100, 528, 20), "Infrastructure");
    LbInfrastructureInfo =
        Own(new QLabel(GBoxWlConfig), "LbInfrastructureInfo", QRect(36, 122, 508, 36),
            "Use this mode if you are planning to connect a Access Point or Wireless Router.");
    // Both descriptions wrap within their 508-pixel width and stay at the top of their 36-pixel
    // boxes.
    for (QLabel* info : {LbAdhocInfo, LbInfrastructureInfo}) {
        info->setWordWrap(true);
        info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    AddNavigationButtons();
}
