#pragma once
#include "controls/TSortListView.h"
#include "pages/FrameBase.h"
#include "protocol/wire/Records.h"

#include <QImage>
#include <QList>
#include <QTreeWidgetItem>
#include <vector>

class QGroupBox;
class TPaintPanel;

// The columns of both survey lists.
enum : int {
    kSurveyColIcon = 0,
    kSurveyColSSID = 1,
    kSurveyColChannel = 2,
    kSurveyColSignal = 3,
    kSurveyColEncryption = 4,
    kSurveyColAuth = 5,
    kSurveyColBSSID = 6,
    kSurveyColumns = 7,
};

QString SurveyEncryptionText(uint8_t encryption);
// The WPS list knows fewer kinds: enterprise authentication (5 to 7) shows empty there.
QString SurveyAuthText(uint8_t auth, bool wpsList);
// Indexes into the shared survey icons: the network symbol (with a padlock when secured), the signal bar.
int SurveyRowIcon(const SurveyRecord& ap);
int SurveySignalIcon(int32_t signal);

// A row owns its own copy of the access point's record.
class CSurveyItem : public QTreeWidgetItem {
public:
    CSurveyItem(const SurveyRecord& ap, bool wpsList, int rowHeight);
    const SurveyRecord AP;
};

// The survey list draws its rows itself: striped background, icons, blue marked rows, grid lines.
class CSurveyListView : public TSortListView {
    Q_OBJECT
public:
    explicit CSurveyListView(QWidget* parent);

    // The small images; without them nothing is striped while the list is empty.
    QList<QImage> Images;
    CSurveyItem* SelectedItem() const;
    const SurveyRecord* SelectedAP() const;
    static int RowHeight();

protected:
    void paintEvent(QPaintEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    void SurveyListCustomDraw(QPainter& painter) const;
    void DrawCell(QPainter& painter, const CSurveyItem& item, int column, QRect cell) const;
};

// Where a survey frame puts its controls (the site survey page and the WPS dialog differ only in this).
struct CSurveyFrameLayout {
    QRect GroupBox;
    QString GroupCaption;
    QRect List;
    QRect Search;
    QRect Refresh;
    bool RefreshOnFrame = false; // below the group box rather than inside it
};

// What both survey frames share: the list, the search panel, Refresh, and the survey cycle (log in when
// needed, survey, fill the list from the engine when the reply or any time-out arrives).
class TFrameSurveyBase : public TFrameBase {
    Q_OBJECT
public:
    void InitPage() override;
    void DonePage() override;
    void HandleMessage(CMessage& message) override;

    virtual void BtnRefreshClick() = 0;
    void SurveyListColumnClick(int column);
    int SurveyListCompare(QTreeWidgetItem* a, QTreeWidgetItem* b) const;

    QGroupBox* GroupBox1;
    CSurveyListView* SurveyList;
    TPaintPanel* PlSearch;
    QAbstractButton* BtnRefresh;

protected:
    TFrameSurveyBase(QWidget* parent, bool wpsList, const CSurveyFrameLayout& layout);

    void StartSurvey();
    void FillList();
    void ClearList();
    virtual void GetSurveyList(std::vector<SurveyRecord>& list) const = 0;
    virtual void ListFilled() {}

private:
    const bool m_WpsList;
    // The last survey went unanswered: the device may have restarted and forgotten the login.
    bool m_LoginAgain = false;
};

// The site survey page (bridge mode): the user connects to one of the access points the device hears, sets
// the bridge up by WPS, or types a profile by hand.
class TFrameSiteSurvey : public TFrameSurveyBase {
    Q_OBJECT
public:
    explicit TFrameSiteSurvey(QWidget* parent);

    bool CanEnter(TFrameBase* from, int back, LPARAM param) override;

    void BtnRefreshClick() override;
    void BtnNextClick();
    void BtnWPSClick();
    void BtnManualClick();
    void SurveyListSelectItem();

    // What Connect and WPS take in test mode, whatever the survey found.
    static SurveyRecord TestModeAP();

    QAbstractButton* BtnExit;
    QAbstractButton* BtnBack;
    QAbstractButton* BtnManual;
    QAbstractButton* BtnWPS;
    QAbstractButton* BtnNext;

protected:
    void GetSurveyList(std::vector<SurveyRecord>& list) const override;
    void ListFilled() override;
};
