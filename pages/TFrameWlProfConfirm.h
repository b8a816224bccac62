#pragma once
#include "pages/TFrameWlProfile.h"

#include <QList>

class QGroupBox;
class QLabel;
class QPrinter;

// The last page of the profile container: shows what is about to be applied, sends the profile to the device
// (access-point settings, or the bridge's station settings) and saves or prints the summary.
class TFrameWlProfConfirm : public TFrameWlProfPage {
    Q_OBJECT
public:
    explicit TFrameWlProfConfirm(QWidget* parent);

    bool CanEnter(TFrameBase* from, int back, LPARAM param) override;
    void BtnNextClick() override;
    void BtnSaveClick();
    void BtnPrintClick();

    QGroupBox* GBoxConfirm;
    QLabel* LbNetworkInfo;
    QLabel* LbIP;
    QLabel* LblIP;
    QLabel* LbMask;
    QLabel* LblMask;
    QLabel* LbGateway;
    QLabel* LblGateway;
    QLabel* LbWirelessInfo;
    QLabel* LbSSID;
    QLabel* LblSSID;
    QLabel* LbWirelessMode;
    QLabel* LblWirelessMode;
    QLabel* LbSecurity;
    QLabel* LblSecurity;
    QLabel* LbInfo1;
    QLabel* LblInfo1;
    QLabel* LbInfo2;
    QLabel* LblInfo2;
    QLabel* LbInfo3;
    QLabel* LblInfo3;
    QLabel* LbComfirmMsg;
    QAbstractButton* BtnSave;
    QAbstractButton* BtnPrint;

private:
    struct Row {
        QLabel* Caption;
        QLabel* Value;
    };
    // One line of the saved or printed summary: a heading, or an entry (caption, blank, value).
    struct Line {
        bool Heading;
        QString Text;
    };

    Row AddRow(QLabel*& captionLabel, QLabel*& valueLabel, const char* caption, const char* value, int top,
               const QString& text);
    void FillSummary();
    void FillKeyDetails();
    void PlaceRows();
    // The address block belongs to this run in access-point mode and on the bridge's manual path.
    static bool NetworkShown();
    QList<Line> SummaryLines() const;
    void PrintLines(QPrinter& printer) const;
    QString ReadText(const char* key, const char* def) const;

    // The profile as access-point settings, or as the bridge's station settings.
    static bool SendProfile();

    QList<Row> m_NetworkRows;
    QList<Row> m_WirelessRows; // SSID, wireless mode, security, then the three key details
};
