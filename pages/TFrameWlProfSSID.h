/*
 * Declares the page for the new profile's network name, with its caption and line edit as public
 * members.
 */
#pragma once
#include "pages/TFrameWlProfile.h"

class QGroupBox;
class QLabel;
class QLineEdit;

// The network name of the new profile.
class TFrameWlProfSSID : public TFrameWlProfPage {
    Q_OBJECT
public:
    explicit TFrameWlProfSSID(QWidget* parent);

    bool CanEnter(TFrameBase* from, int back, LPARAM param) override;
    void Enter(TFrameBase* from, int back, LPARAM param) override;
    void BtnNextClick() override;

    QGroupBox* GBoxSSID;
    QLabel* LbSSID;
    QLineEdit* EdtSSID;
};
