#pragma once
#include "pages/TFrameWlProfile.h"

class QComboBox;
class QGroupBox;
class QLabel;

// The wireless band page. No step of the container leads to it, so a band is never part of a profile; it is
// kept so that settings files naming its controls still apply.
class TFrameWlProfBand : public TFrameWlProfPage {
    Q_OBJECT
public:
    explicit TFrameWlProfBand(QWidget* parent);

    QGroupBox* GBoxWirelessBand;
    QLabel* LbBand;
    QComboBox* CmbBand;
};
