#pragma once
#include "pages/FrameBase.h"

#include <QString>
#include <cstdint>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class TFormWPSSurvey;

// The WPS page: pairs the device with another party by push button or PIN. The device reports the pairing
// as a stream of WPS status events; the page follows them behind the progress window until the device is
// configured, the pairing fails or it runs out of time.
class TFrameWPSMethod : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameWPSMethod(QWidget* parent);

    void InitPage() override;
    bool CanEnter(TFrameBase* from, int back, LPARAM param) override;
    void HandleMessage(CMessage& message) override;

    void RBtnPINClick();
    void updateinfo();
    void BtnNextClick();
    void BtnSelectClick();
    void TimerTimeroutTimer();
    void RecvWPSStatus(int32_t status);

    // What a WPS status event means, for the log; "Unknown" for codes without a text.
    // The system's milliseconds-since-start counter; tests replace it to place status events in time.
    static std::function<uint32_t()> TickCount;

    QGroupBox* GBoxWPSMethod;
    QRadioButton* RBtnPBC;
    QLabel* LbPBCInfo;
    QRadioButton* RBtnPIN;
    QLabel* LbSSID;
    QLineEdit* EdtSSID;
    QAbstractButton* BtnSelect;
    QLabel* LbDevPIN;
    QLineEdit* EdtPIN;
    QLabel* LbDevPINCode;
    QLabel* LbPINInfo;
    QLabel* LbWPSMethodMsg;
    QAbstractButton* BtnExit;
    QAbstractButton* BtnBack;
    QAbstractButton* BtnNext;
    QTimer* TimerTimerout;

    bool WPSRunning = false;
    TFormWPSSurvey* SurveyDialog = nullptr;

private:
    bool BridgeMode() const;
    void SetModeTexts();
    void LayoutRows();
    bool RecordChoice();
    bool SendWPSRequest();
    void HandleEvent(const CMessage& message);
    void StopWPS();
    void CloseAfterWait(unsigned waitMs);
};
