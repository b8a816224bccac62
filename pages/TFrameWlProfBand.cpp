/*
 * Builds the band page of the profile container: a group box, a caption and an empty combo box on
 * row 60, then the container's page buttons.
 */
#include "pages/TFrameWlProfBand.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

TFrameWlProfBand::TFrameWlProfBand(QWidget* parent) : TFrameWlProfPage(parent) {
    GBoxWirelessBand = Own(new QGroupBox(this), "GBoxWirelessBand", kGroupBoxPlace, "GBoxWirelessBand");
    LbBand = AddCaption(GBoxWirelessBand, "LbBand", 60, "LbBand");
    CmbBand = Own(new QComboBox(GBoxWirelessBand), "CmbBand", ControlPlace(60, 260, 22));
    AddPageButtons();
}
