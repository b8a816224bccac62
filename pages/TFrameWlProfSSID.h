#pragma once
#include "pages/TFrameWlProfile.h"

#include <QString>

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

private:
    // The choice the box is filled for: the device picked and, on a bridge, the access point picked.
    QString Choice() const;

    QString m_TypedFor; // the choice for which the user typed a name; empty while the preset stands
};
