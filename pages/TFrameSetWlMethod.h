#pragma once
#include "pages/FrameBase.h"

class QGroupBox;
class QLabel;
class QRadioButton;

// The wireless method page: Wi-Fi Protected Setup or a profile entered by hand.
class TFrameSetWlMethod : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameSetWlMethod(QWidget* parent);

    bool CanEnter(TFrameBase* from, int back, LPARAM param) override;

    void BtnNextClick();

    QGroupBox* GBoxSetWlMethod;
    QLabel* LbSetWlInfo;
    QRadioButton* RBtnManual;
    QRadioButton* RBtnWPS;
    QLabel* LbSetWlMsg;
    QLabel* LbClickNext;
    QAbstractButton* BtnExit;
    QAbstractButton* BtnBack;
    QAbstractButton* BtnNext;
};
