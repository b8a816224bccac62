#pragma once
#include "pages/TFrameWlProfile.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The WEP key of the new profile: its length, the key as text or hex digits, and the authentication.
class TFrameWlProfWEP : public TFrameWlProfPage {
    Q_OBJECT
public:
    explicit TFrameWlProfWEP(QWidget* parent);

    void InitPage() override;
    bool CanEnter(TFrameBase* from, int back, LPARAM param) override;
    void Enter(TFrameBase* from, int back, LPARAM param) override;
    void BtnNextClick() override;
    void CmbWEPSelect();

    QGroupBox* GBoxWEP;
    QLabel* LbWEP;
    QComboBox* CmbWEP;
    QLabel* LbWEPKey;
    QLineEdit* EdtKey1;
    QLabel* LbAuthen;
    QComboBox* CmbAuthen;

private:
    void FillAuthen();
};
