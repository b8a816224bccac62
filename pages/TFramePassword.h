#pragma once
#include "pages/FrameBase.h"

class QGroupBox;
class QLabel;
class QLineEdit;

// The password page: logs in to the chosen device and reads its settings into g_Var. Only when both the login
// and the configuration read succeed does the wizard go on.
class TFramePassword : public TFrameBase {
    Q_OBJECT
public:
    explicit TFramePassword(QWidget* parent);

    void InitPage() override;
    bool CanEnter(TFrameBase* from, int back, LPARAM param) override;
    void Enter(TFrameBase* from, int back, LPARAM param) override;

    void BtnLoginClick();

    QGroupBox* GBoxPassword;
    QLabel* LbPassword;
    QLineEdit* EdtPassword;
    QLabel* LbDefPswd;
    QLabel* LbInfo1;
    QAbstractButton* BtnExit;
    QAbstractButton* BtnBack;
    QAbstractButton* BtnLogin;

private:
    void ShowHint();

    QString m_HintWording;
};
