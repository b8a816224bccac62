#include "pages/TFrameSiteSurvey.h"

#include "controls/TPaintPanel.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "core/Utils.h"
#include "protocol/TFormUDP.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QPainter>
#include <algorithm>

namespace {
constexpr unsigned kSurveyMs = 7000;
constexpr int kIconSize = 16;

const QColor kStripeEven(255, 255, 255);
const QColor kStripeOdd(255, 255, 225);
const QColor kSelectedBorder(152, 181, 226);
const QColor kSelectedFill(229, 236, 248);
const QColor kMarkedText(0, 0, 255);

struct CColumn {
    const char* Caption;
    int Width;
    Qt::Alignment Align;
};
// Widths for the pinned font, all seven columns within the lists beside the vertical scroll bar of a long
// survey, so nothing scrolls sideways: every caption, the signal, "TKIP/AES" and "WPA-PSK/WPA2-PSK" fit. The
// SSID column takes the room the others leave (at least its width here, enough for names such as "Library
// Free WiFi"); what is left for the BSSID does not hold all of it, so its start gives way.
const CColumn kColumns[kSurveyColumns] = {
    {"", 20, Qt::AlignLeft},
    {"SSID", 104, Qt::AlignLeft},
    {"Channel", 55, Qt::AlignHCenter},
    {"Signal", 60, Qt::AlignLeft},
    {"Encryption", 67, Qt::AlignHCenter},
    {"Authentication", 130, Qt::AlignHCenter},
    {"BSSID", 73, Qt::AlignLeft},
};

template <class T> int Order(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Only ASCII letters fold, as the device's texts are compared everywhere else.
int CompareNoCase(const QString& a, const QString& b) {
    auto fold = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u;
    };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (const int order = Order(fold(a[i]), fold(b[i])))
            return order;
    return Order(a.size(), b.size());
}

QString SurveyText(const SurveyRecord& ap, int column, bool wpsList) {
    switch (column) {
    case kSurveyColSSID: {
        const std::string_view ssid = TextOf(ap.SSID);
        return QString::fromUtf8(ssid.data(), qsizetype(ssid.size()));
    }
    case kSurveyColChannel:
        return QString::number(ap.Channel);
    case kSurveyColSignal:
        return QString::asprintf("%d%%", ap.Signal);
    case kSurveyColEncryption:
        return SurveyEncryptionText(ap.Encryption);
    case kSurveyColAuth:
        return SurveyAuthText(ap.Auth, wpsList);
    case kSurveyColBSSID:
        return MacToStr(ap.BSSID);
    default:
        return {};
    }
}
} // namespace

QString SurveyEncryptionText(uint8_t encryption) {
    static const char* const texts[] = {"Not Use", "WEP", "TKIP", "AES", "TKIP/AES"};
    return encryption < std::size(texts) ? QString(texts[encryption]) : QString();
}

QString SurveyAuthText(uint8_t auth, bool wpsList) {
    static const char* const texts[] = {"OPEN", "",     "WPA-PSK", "WPA2-PSK", "WPA-PSK/WPA2-PSK",
                                        "WPA",  "WPA2", "WPA/WPA2"};
    const std::size_t known = wpsList ? 5 : std::size(texts);
    return auth < known ? QString(texts[auth]) : QString();
}

int SurveyRowIcon(const SurveyRecord& ap) {
    return (ap.Extra != 0 ? 1 : 0) + (ap.Auth != 0 ? 2 : 0);
}

int SurveySignalIcon(int32_t signal) {
    // A device that reports a negative signal still gets the weakest bar, never a network symbol.
    return 4 + std::clamp(signal / 20, 0, 4);
}

CSurveyItem::CSurveyItem(const SurveyRecord& ap, bool wpsList, int rowHeight) : AP(ap) {
    for (int column = 0; column < kSurveyColumns; ++column) {
        setText(column, SurveyText(AP, column, wpsList));
        setTextAlignment(column, kColumns[column].Align | Qt::AlignVCenter);
        setSizeHint(column, QSize(kColumns[column].Width, rowHeight));
    }
    setToolTip(kSurveyColBSSID, text(kSurveyColBSSID)); // shown whole where the column cuts it
}

CSurveyListView::CSurveyListView(QWidget* parent) : TSortListView(parent) {
    QStringList captions;
    for (const CColumn& column : kColumns)
        captions << column.Caption;
    setHeaderLabels(captions);
    for (int column = 0; column < kSurveyColumns; ++column) {
        setColumnWidth(column, kColumns[column].Width);
        headerItem()->setTextAlignment(column, kColumns[column].Align | Qt::AlignVCenter);
    }
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(kColumns[kSurveyColIcon].Width);
    header()->setSectionResizeMode(kSurveyColSSID, QHeaderView::Stretch);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(kIconSize, kIconSize));
    SetSortColunm(kSurveyColSignal);
    SetIncrease(false);
    SetSkipSort1(kSurveyColIcon);
    SetIncBMP(DefaultArrow(true));
    SetDecBMP(DefaultArrow(false));
    SetGridLines(true);
}

int CSurveyListView::RowHeight() {
    return kIconSize + 1;
}

CSurveyItem* CSurveyListView::SelectedItem() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : static_cast<CSurveyItem*>(selected.first());
}

const SurveyRecord* CSurveyListView::SelectedAP() const {
    const CSurveyItem* item = SelectedItem();
    return item ? &item->AP : nullptr;
}

void CSurveyListView::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(viewport());
        SurveyListCustomDraw(painter);
    }
    TSortListView::paintEvent(event);
}

// Stripes behind the rows, down to the bottom of the list. The viewport starts below the header, so an
// empty list's stripes start 2 pixels into it.
void CSurveyListView::SurveyListCustomDraw(QPainter& painter) const {
    int top = 2;
    int height = RowHeight();
    int index = 0;
    if (topLevelItemCount() > 0) {
        const QModelIndex first = indexAt(QPoint(0, 0));
        if (first.isValid()) {
            const QRect row = visualRect(first);
            top = row.top();
            height = std::max(row.height(), 1);
            index = first.row();
        }
    } else if (Images.isEmpty()) {
        return;
    }
    for (int y = top; y < viewport()->height(); y += height, ++index)
        painter.fillRect(QRect(0, y, viewport()->width(), height), index % 2 ? kStripeOdd : kStripeEven);
}

// One row (SurveyListDrawItem): the selection box over the whole row, then each cell one pixel short of
// the next and of the row's bottom, so the grid stays visible.
void CSurveyListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const auto* item = static_cast<const CSurveyItem*>(itemFromIndex(index));
    if (!item)
        return;
    painter->save();
    const int left = header()->sectionViewportPosition(0);
    const QRect row(left, option.rect.top(), header()->length(), option.rect.height());
    if (selectionModel()->isSelected(index)) {
        painter->setPen(kSelectedBorder);
        painter->setBrush(kSelectedFill);
        painter->drawRect(row.adjusted(0, 0, -1, -2));
    }
    painter->setPen(item->AP.Marked ? kMarkedText : QColor(Qt::black));
    painter->setFont(font());
    int x = left + 1;
    for (int column = 0; column < kSurveyColumns; ++column) {
        const int width = columnWidth(column);
        const QRect cell(x, row.top(), width - 1, row.height() - 1);
        if (cell.width() > 0 && cell.height() > 0)
            DrawCell(*painter, *item, column, cell);
        x += width;
    }
    painter->restore();
}

void CSurveyListView::DrawCell(QPainter& painter, const CSurveyItem& item, int column, QRect cell) const {
    int icon = -1;
    if (column == kSurveyColIcon)
        icon = SurveyRowIcon(item.AP);
    else if (column == kSurveyColSignal)
        icon = SurveySignalIcon(item.AP.Signal);
    if (icon >= 0 && icon < Images.size()) {
        painter.drawImage(QPoint(cell.left() + 1, cell.top()), Images[icon]);
        cell.setLeft(cell.left() + qRound(Images[icon].deviceIndependentSize().width()) + 1);
    }
    const QString text = item.text(column);
    const QRect box = cell.adjusted(5, 0, -5, 0);
    if (text.isEmpty() || box.width() <= 0)
        return;
    const QFontMetrics metrics(font());
    const QRect textBox = box.translated(0, (box.height() - metrics.height()) / 2);
    const int flags = int(kColumns[column].Align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;
    // A cut BSSID keeps its last bytes: they tell access points of one maker apart.
    const Qt::TextElideMode elide = column == kSurveyColBSSID ? Qt::ElideLeft : Qt::ElideRight;
    painter.drawText(textBox, flags, metrics.elidedText(text, elide, textBox.width()));
}

TFrameSurveyBase::TFrameSurveyBase(QWidget* parent, bool wpsList, const CSurveyFrameLayout& layout)
    : TFrameBase(parent), m_WpsList(wpsList) {
    GroupBox1 = Own(new QGroupBox(this), "GroupBox1", layout.GroupBox, layout.GroupCaption);
    SurveyList = Own(new CSurveyListView(GroupBox1), "SurveyList", layout.List);
    PlSearch = Own(new TPaintPanel(GroupBox1), "PlSearch", layout.Search, "Searching...");
    QPalette white = PlSearch->palette();
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Light, QPalette::Dark})
        white.setColor(role, Qt::white);
    PlSearch->setPalette(white);
    PlSearch->hide();
    BtnRefresh = AddButton("BtnRefresh", layout.Refresh, "Refresh",
                           layout.RefreshOnFrame ? static_cast<QWidget*>(this) : GroupBox1);

    SurveyList->OnCompare = [this](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return SurveyListCompare(a, b);
    };
    connect(SurveyList, &TSortListView::ColumnClick, this, &TFrameSurveyBase::SurveyListColumnClick);
    connect(BtnRefresh, &QAbstractButton::clicked, this, [this] { BtnRefreshClick(); });
}

void TFrameSurveyBase::InitPage() {
    if (FormRes)
        SurveyList->Images = FormRes->ImgsType();
    TFrameBase::InitPage();
}

void TFrameSurveyBase::DonePage() {
    ClearList();
}

void TFrameSurveyBase::ClearList() {
    SurveyList->clear();
}

// The survey follows the reply of a login made first.
void TFrameSurveyBase::StartSurvey() {
    if (!LoggedInOrLogIn(m_LoginAgain))
        return;
    BtnRefresh->setEnabled(false);
    ClearList();
    PlSearch->show();
    PlSearch->raise();
    FormUDP->SendSiteSurvey(kSurveyMs);
}

// The list is emptied first: a time-out after an earlier fill (a failed login on Refresh) must not show the
// engine's list twice.
void TFrameSurveyBase::FillList() {
    std::vector<SurveyRecord> list;
    if (FormUDP)
        GetSurveyList(list);
    ClearList();
    for (const SurveyRecord& ap : list)
        SurveyList->addTopLevelItem(new CSurveyItem(ap, m_WpsList, CSurveyListView::RowHeight()));
    SurveyList->AlphaSort();
    BtnRefresh->setEnabled(true);
    PlSearch->hide();
    ListFilled();
}

void TFrameSurveyBase::HandleMessage(CMessage& message) {
    if (message.Msg == UM_UDP_REPLY) {
        if (message.WParam == WAIT_SITE_SURVEY)
            FillList();
        else if (message.WParam == WAIT_LOGIN && message.LParam != 0) {
            m_LoginAgain = false;
            StartSurvey();
        }
    } else if (message.Msg == UM_UDP_TIMEOUT) {
        // A device that restarted has forgotten the login and ignores surveys, so Refresh logs in again; the
        // engine's login stays, as the reply may only have been lost.
        if (message.WParam == WAIT_SITE_SURVEY)
            m_LoginAgain = true;
        FillList(); // whatever the engine kept from its last survey
    }
}

void TFrameSurveyBase::SurveyListColumnClick(int column) {
    if (column > kSurveyColIcon)
        SurveyList->AlphaSort();
}

int TFrameSurveyBase::SurveyListCompare(QTreeWidgetItem* a, QTreeWidgetItem* b) const {
    const SurveyRecord& x = static_cast<CSurveyItem*>(a)->AP;
    const SurveyRecord& y = static_cast<CSurveyItem*>(b)->AP;
    const int column = SurveyList->SortColunm();
    int order = 0;
    switch (column) {
    case kSurveyColIcon:
        break;
    case kSurveyColChannel:
        order = Order(uint32_t(x.Channel), uint32_t(y.Channel));
        break;
    case kSurveyColSignal:
        order = Order(x.Signal, y.Signal);
        break;
    case kSurveyColBSSID:
        order = Order(std::memcmp(x.BSSID, y.BSSID, sizeof x.BSSID), 0);
        break;
    default:
        order = CompareNoCase(a->text(column), b->text(column));
        break;
    }
    return SurveyList->Increase() ? order : -order;
}

TFrameSiteSurvey::TFrameSiteSurvey(QWidget* parent)
    : TFrameSurveyBase(parent, false,
                       {kGroupBoxPlace, "Site Survey", QRect(16, 20, 528, 199), QRect(187, 106, 185, 26),
                        QRect(459, 229, 85, 21)}) {
    BtnExit = AddWizardButton("BtnExit", kBtnExitPlace, "Exit", WIZ_EXIT);
    BtnBack = AddWizardButton("BtnBack", kBtnBackPlace, "Back", WIZ_BACK);
    BtnManual = AddButton("BtnManual", QRect(210, 280, 85, 21), "Manual");
    BtnWPS = AddButton("BtnWPS", QRect(305, 280, 85, 21), "WPS");
    BtnNext = AddButton("BtnNext", kBtnNextPlace, "Connect");
    connect(BtnManual, &QAbstractButton::clicked, this, &TFrameSiteSurvey::BtnManualClick);
    connect(BtnWPS, &QAbstractButton::clicked, this, &TFrameSiteSurvey::BtnWPSClick);
    connect(BtnNext, &QAbstractButton::clicked, this, &TFrameSiteSurvey::BtnNextClick);
    connect(SurveyList, &QTreeWidget::itemSelectionChanged, this, &TFrameSiteSurvey::SurveyListSelectItem);
}

// Every entry, also coming back: the access point chosen before is forgotten and the air scanned again.
bool TFrameSiteSurvey::CanEnter(TFrameBase* from, int back, LPARAM param) {
    g_Var.SurveyAP = SurveyRecord{};
    ClearList();
    BtnRefreshClick();
    return TFrameSurveyBase::CanEnter(from, back, param);
}

void TFrameSiteSurvey::BtnRefreshClick() {
    SurveyList->clearSelection();
    BtnNext->setEnabled(false);
    BtnWPS->setEnabled(false);
    StartSurvey();
}

void TFrameSiteSurvey::GetSurveyList(std::vector<SurveyRecord>& list) const {
    FormUDP->GetSiteSurveyList(list);
}

void TFrameSiteSurvey::ListFilled() {
    BtnWPS->setEnabled(true);
    if (g_Var.NonWorking)
        BtnNext->setEnabled(true);
}

// Also the loss of the selection: Connect then finds no row and does nothing.
void TFrameSiteSurvey::SurveyListSelectItem() {
    BtnNext->setEnabled(true);
}

SurveyRecord TFrameSiteSurvey::TestModeAP() {
    SurveyRecord ap;
    CopyText(ap.SSID, "NonWorkingTestMode");
    std::memcpy(ap.BSSID, "123456", sizeof ap.BSSID);
    ap.Signal = 80;
    ap.Channel = 1;
    ap.Extra = 1;
    ap.WPS = true;
    return ap;
}

void TFrameSiteSurvey::BtnNextClick() {
    g_Var.WlSetupMethod = 1;
    if (g_Var.NonWorking) {
        g_Var.SurveyAP = TestModeAP();
    } else if (const SurveyRecord* ap = SurveyList->SelectedAP()) {
        g_Var.SurveyAP = *ap;
    } else {
        return;
    }
    PostWizard(WIZ_NEXT);
}

// A WPS setup needs no chosen access point: the WPS page then starts with an empty SSID.
void TFrameSiteSurvey::BtnWPSClick() {
    g_Var.WlSetupMethod = 0;
    if (g_Var.NonWorking)
        g_Var.SurveyAP = TestModeAP();
    else if (const SurveyRecord* ap = SurveyList->SelectedAP())
        g_Var.SurveyAP = *ap;
    PostWizard(WIZ_NEXT);
}

void TFrameSiteSurvey::BtnManualClick() {
    g_Var.WlSetupMethod = 2;
    PostWizard(WIZ_NEXT);
}
