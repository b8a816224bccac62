/*
 * Runs the device search page. A forward entry or Refresh clears the list, starts a CNetDoctor
 * watch, sends a discovery and shows a searching panel. The search ends when TimerSearch fires, or
 * when the engine posts UM_UDP_TIMEOUT while the timer still runs. Either way, TimerSearchTimer
 * fills the list from FormUDP's device list and tells the doctor. Configure copies the selected
 * row's record into g_Var.Device and resets the current and new IP and profile settings before
 * moving on.
 */
#include "pages/TFrameDevList.h"

#include "controls/TPaintPanel.h"
#include "controls/TSortListView.h"
#include "core/GlobalVar.h"
#include "core/Utils.h"
#include "pages/TFormNetDoctor.h"
#include "platform/TimerFactory.h"
#include "protocol/TFormUDP.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
// The page's own limit on a search, longer than the discovery wait passed to SendDiscover.
constexpr int kSearchMs = 10000;
constexpr unsigned kDiscoverMs = 4000;

// A row owns its own copy of the device's record.
class CDeviceItem : public QTreeWidgetItem {
public:
    // Column 0 is the name decoded from its UTF-8 bytes; column 1 is the MAC address as text.
    explicit CDeviceItem(const DeviceRecord& device) : Device(device) {
        setText(0, QString::fromUtf8(TextOf(Device.Name).data(), qsizetype(TextOf(Device.Name).size())));
        setText(1, MacToStr(Device.MAC));
    }
    const DeviceRecord Device;
};
} // namespace

TFrameDevList::TFrameDevList(QWidget* parent) : TFrameBase(parent) {
    GBoxDevList = Own(new QGroupBox(this), "GBoxDevList", kGroupBoxPlace, "Device List");
    LbDevListInfo = Own(new QLabel(GBoxDevList), "LbDevListInfo", QRect(16, 24, 528, 18),
                        "Search for device on the network");
    LvDevList = Own(new TSortListView(GBoxDevList), "LvDevList", QRect(16, 48, 528, 166));
    LvDevList->setHeaderLabels({"Name", "MAC Address"});
    LvDevList->setColumnWidth(0, 300);
    LvDevList->setColumnWidth(1, 168);
    LvDevList->setRootIsDecorated(false);
    LvDevList->header()->setStretchLastSection(false); // the MAC column keeps its width
    LvDevList->SetGridLines(true);
    LvDevList->setSelectionBehavior(QAbstractItemView::SelectRows);
    LvDevList->setSelectionMode(QAbstractItemView::SingleSelection);
    LvDevList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BtnRefresh = AddButton("BtnRefresh", QRect(459, 226, 85, 21), "Refresh", GBoxDevList);
    auto* why = Own(new QPushButton(GBoxDevList), "BtnWhyNotListed", QRect(16, 226, 330, 21),
                    "Why is my device not listed?");
    why->setFlat(true);
    why->setCursor(Qt::PointingHandCursor);
    why->setStyleSheet(
        "QPushButton { border: none; color: #0645AD; text-decoration: underline; text-align: left; }");
    why->hide();
    BtnWhyNotListed = why;
    PlSearch = Own(new TPaintPanel(GBoxDevList), "PlSearch", QRect(188, 118, 185, 26), "Searching...");
    QPalette white = PlSearch->palette();
    white.setColor(QPalette::Button, Qt::white);
    white.setColor(QPalette::Light, QColor(0x9D, 0xB0, 0xC4));
    white.setColor(QPalette::Dark, QColor(0x9D, 0xB0, 0xC4));
    PlSearch->setPalette(white);
    BtnExit = AddWizardButton("BtnExit", kBtnExitPlace, "Exit", WIZ_EXIT);
    BtnBack = AddWizardButton("BtnBack", kBtnBackPlace, "Back", WIZ_BACK);
    BtnCfg = AddButton("BtnCfg", kBtnNextPlace, "Configure");
    TimerSearch = CTimerFactory::Create(this, kSearchMs, false);
    TimerSearch->setObjectName("TimerSearch");

    connect(BtnRefresh, &QAbstractButton::clicked, this, &TFrameDevList::BtnRefreshClick);
    connect(BtnCfg, &QAbstractButton::clicked, this, &TFrameDevList::BtnCfgClick);
    connect(BtnWhyNotListed, &QAbstractButton::clicked, this, &TFrameDevList::BtnWhyNotListedClick);
    connect(TimerSearch, &QTimer::timeout, this, &TFrameDevList::TimerSearchTimer);
    connect(LvDevList, &QTreeWidget::itemSelectionChanged, this, &TFrameDevList::LvDevListSelectItem);
}

TFrameDevList::~TFrameDevList() = default;

// Stopping the timer keeps a search from an earlier visit from filling the list after the page is
// initialised again.
void TFrameDevList::InitPage() {
    TimerSearch->stop();
    PlSearch->hide();
    BtnWhyNotListed->hide();
    ClearList();
    TFrameBase::InitPage();
}

void TFrameDevList::DonePage() {
    ClearList();
}

bool TFrameDevList::CanEnter(TFrameBase* from, int back, LPARAM param) {
    // Coming back to the page keeps the list from before.
    if (back == 0)
        BtnRefreshClick();
    return TFrameBase::CanEnter(from, back, param);
}

void TFrameDevList::ClearList() {
    BtnCfg->setEnabled(false);
    LvDevList->clear();
}

void TFrameDevList::BtnRefreshClick() {
    ClearList();
    BtnWhyNotListed->hide();
    if (!FormUDP)
        return;
    // A doctor is made for the current engine and made again when FormUDP points elsewhere;
    // resetting first destroys the old one before the new one is built.
    if (!m_Doctor || m_Doctor->Engine() != FormUDP) {
        m_Doctor.reset();
        m_Doctor = std::make_unique<CNetDoctor>(*FormUDP);
    }
    // The doctor hears of the search before the discovery is sent, even when the send fails.
    m_Doctor->SearchStarting();
    if (!FormUDP->SendDiscover(kDiscoverMs, true)) {
        BtnWhyNotListed->show(); // no usable adapter: the engine has told the user, the doctor says why
        return;
    }
    BtnRefresh->setEnabled(false);
    PlSearch->show();
    PlSearch->raise();
    TimerSearchTag = 0;
    CTimerFactory::Start(TimerSearch, kSearchMs);
}

void TFrameDevList::AddDevice(const DeviceRecord& device) {
    LvDevList->addTopLevelItem(new CDeviceItem(device));
}

void TFrameDevList::TimerSearchTimer() {
    // Stopping here matters when the engine's timeout ends the search early: otherwise the
    // still-running timer would fire and run this a second time.
    TimerSearch->stop();
    std::vector<DeviceRecord> devices;
    if (FormUDP)
        FormUDP->GetDevList(devices);
    for (const DeviceRecord& device : devices)
        AddDevice(device);
    BtnRefresh->setEnabled(true);
    PlSearch->hide();
    BtnWhyNotListed->setVisible(devices.empty());
    if (m_Doctor)
        m_Doctor->SearchEnded();
    // In NonWorking mode Configure is enabled whether or not a device was found.
    if (g_Var.NonWorking)
        BtnCfg->setEnabled(true);
}

// The discovery wait ran out: every device that answers in time has answered.
void TFrameDevList::HandleMessage(CMessage& message) {
    // The isActive check ignores a timeout that arrives after the search has already ended, or
    // when no search is running.
    if (message.Msg == UM_UDP_TIMEOUT && TimerSearch->isActive())
        TimerSearchTimer();
}

void TFrameDevList::LvDevListSelectItem() {
    // In NonWorking mode the selection does not disable Configure.
    if (!g_Var.NonWorking)
        BtnCfg->setEnabled(!LvDevList->selectedItems().isEmpty());
}

void TFrameDevList::BtnWhyNotListedClick() {
    TFormNetDoctor dialog(window());
    // With no doctor yet, the dialog shows an empty list.
    dialog.SetFindings(m_Doctor ? m_Doctor->Examine() : std::vector<CFinding>());
    dialog.exec();
}

void TFrameDevList::BtnCfgClick() {
    const QList<QTreeWidgetItem*> selected = LvDevList->selectedItems();
    // Rows here are added by AddDevice as CDeviceItem, which the cast below relies on. In
    // NonWorking mode an empty selection still moves on with whatever g_Var.Device held.
    if (!selected.isEmpty())
        g_Var.Device = static_cast<CDeviceItem*>(selected.first())->Device;
    else if (!g_Var.NonWorking)
        return;
    ++g_Var.DeviceChoices;
    CGlobalVar::ResetIP(g_Var.CurIP);
    CGlobalVar::ResetIP(g_Var.NewIP);
    g_Var.ResetProfile(g_Var.CurProfile);
    g_Var.ResetProfile(g_Var.NewProfile);
    PostWizard(WIZ_NEXT);
}
