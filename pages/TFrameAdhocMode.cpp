/*
 * Lays out the ad-hoc page: a group box holding a heading, an SSID edit and a channel combo box,
 * each with a right-aligned label, plus the usual navigation buttons. Nothing here fills the combo
 * box or reads the entries.
 */
#include "pages/TFrameAdhocMode.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TFrameAdhocMode::TFrameAdhocMode(QWidget* parent) : TFrameBase(parent) {
    GBoxAdhocMode = Own(new QGroupBox(this), "GBoxAdhocMode", kGroupBoxPlace, "Adhoc Mode");
    LbTitle = Own(new QLabel(GBoxAdhocMode), "LbTitle", QRect(16, 30, 528, 18),
                  "Add your SSID and select your Channel:");
    LbSSID = Own(new QLabel(GBoxAdhocMode), "LbSSID", QRect(16, 60, 100, 21), "SSID:");
    EdtSSID = Own(new QLineEdit(GBoxAdhocMode), "EdtSSID", QRect(124, 60, 200, 21));
    LbChannel = Own(new QLabel(GBoxAdhocMode), "LbChannel", QRect(16, 86, 100, 21), "Channel:");
    CmbChannel = Own(new QComboBox(GBoxAdhocMode), "CmbChannel", QRect(124, 86, 200, 21));
    LbSSID->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LbChannel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddNavigationButtons();
}
