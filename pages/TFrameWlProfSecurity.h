#pragma once
#include "pages/TFrameWlProfile.h"

class QComboBox;
class QGroupBox;
class QLabel;

// The security mode of the new profile; the container goes on to the key page it needs.
class TFrameWlProfSecurity : public TFrameWlProfPage {
    Q_OBJECT
public:
    explicit TFrameWlProfSecurity(QWidget* parent);

    void InitPage() override;
    bool CanEnter(TFrameBase* from, int back, LPARAM param) override;
    void BtnNextClick() override;

    QGroupBox* GBoxSecurity;
    QLabel* LbSecurity;
    QComboBox* CmbSecurity;
};
