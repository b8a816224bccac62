#pragma once
#include "pages/FrameBase.h"
#include "protocol/wire/Records.h"

#include <memory>

class QGroupBox;
class QLabel;
class QTimer;
class CNetDoctor;
class TPaintPanel;
class TSortListView;

// The device list: entering the page forward searches the network; the user picks one of the devices that
// answered, and Configure takes it into g_Var.Device.
class TFrameDevList : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameDevList(QWidget* parent);
    ~TFrameDevList() override;

    void InitPage() override;
    void DonePage() override;
    bool CanEnter(TFrameBase* from, int back, LPARAM param) override;
    void HandleMessage(CMessage& message) override;

    void BtnRefreshClick();
    void TimerSearchTimer();
    void LvDevListSelectItem();
    void BtnCfgClick();
    void BtnWhyNotListedClick();

    QGroupBox* GBoxDevList;
    QLabel* LbDevListInfo;
    TSortListView* LvDevList;
    QAbstractButton* BtnRefresh;
    // "Why is my device not listed?": shown when a search ends with no device.
    QAbstractButton* BtnWhyNotListed;
    TPaintPanel* PlSearch;
    QAbstractButton* BtnExit;
    QAbstractButton* BtnBack;
    QAbstractButton* BtnCfg;
    QTimer* TimerSearch;
    // 0 when a search starts.
    int TimerSearchTag = 0;

private:
    void ClearList();
    void AddDevice(const DeviceRecord& device);

    // Watches the engine's searches, to explain one that finds nothing.
    std::unique_ptr<CNetDoctor> m_Doctor;
};
