/*
 * Shows the new address and the profile gathered in g_Var.NewProfile before they are sent, and
 * lets the user save or print that summary. On forward entry, CanEnter fills the value labels from
 * the globals and then calls PlaceRows, which moves the wireless block up when the address block
 * is hidden. Each row is a caption label and a value label built by AddRow. m_NetworkRows and
 * m_WirelessRows keep the rows in display order, and SummaryLines reads their current text back,
 * so the saved or printed text matches what the page shows. Next wraps SendProfile in a device
 * request that RunDeviceChange carries out.
 */
#include "pages/TFrameWlProfConfirm.h"

#include "controls/TEllipsisLabel.h"
#include "core/Debug.h"
#include "core/GlobalVar.h"
#include "core/Utils.h"
#include "platform/FileDialogs.h"
#include "protocol/TFormUDP.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>

namespace {
// Passed as the argument of both send calls in SendProfile.
constexpr unsigned kSettingMs = 32000;
// Becomes the request's SettleMs in BtnNextClick.
constexpr unsigned kSettleMs = 3000;

// Captions start at x 64 and are 200 - 64 - 6 = 130 wide, so a 6 px gap separates each caption
// from its value at x 200.
constexpr int kCaptionLeft = 64;
constexpr int kValueLeft = 200;
constexpr int kRowHeight = 18;
// PlaceRows spaces rows by this step, so the rows touch vertically when it equals kRowHeight.
constexpr int kRowStep = 18;

QString Dotted(uint32_t address) {
    return QString("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

// The text of a code, empty for a code the list does not know.
QString TextOfCode(int code, const QList<const QString*>& texts) {
    // The bounds test covers both negative and too-large codes, so an unknown code shows as a
    // blank value instead of indexing out of range.
    return code >= 0 && code < texts.size() ? *texts[code] : QString();
}

// The position in the list is the wireless mode code, so the codes 0, 6 and 9 offered by the
// wireless mode page map to BG, N and BGN.
QString WirelessModeText(int code) {
    const CGlobalVar& v = g_Var;
    return TextOfCode(code, {&v.WirlessMode_BG, &v.WirlessMode_B, &v.WirlessMode_A, &v.WirlessMode_ABG,
                             &v.WirlessMode_G, &v.WirlessMode_ABGN, &v.WirlessMode_N, &v.WirlessMode_GN,
                             &v.WirlessMode_AN, &v.WirlessMode_BGN});
}

// Returns the same label so that it can wrap the Own call that creates it.
QLabel* Heading(QLabel* label) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}
} // namespace

// The tops given here match what PlaceRows computes when the address block is shown.
// LbWirelessInfo stays blank until FillSummary picks its mode-dependent text.
TFrameWlProfConfirm::TFrameWlProfConfirm(QWidget* parent) : TFrameWlProfPage(parent) {
    GBoxConfirm = Own(new QGroupBox(this), "GBoxConfirm", kGroupBoxPlace, "Confirm New Settings");
    LbNetworkInfo = Heading(
        Own(new QLabel(GBoxConfirm), "LbNetworkInfo", QRect(40, 22, 300, kRowHeight), "Network Settings"));
    m_NetworkRows << AddRow(LbIP, LblIP, "LbIP", "LblIP", 41, "IP Address:")
                  << AddRow(LbMask, LblMask, "LbMask", "LblMask", 59, "Subnet:")
                  << AddRow(LbGateway, LblGateway, "LbGateway", "LblGateway", 77, "Gateway:");
    LbWirelessInfo =
        Heading(Own(new QLabel(GBoxConfirm), "LbWirelessInfo", QRect(40, 95, 300, kRowHeight), ""));
    // The first three wireless rows have fixed captions. The last three start blank and are filled
    // by FillKeyDetails for the chosen security. PlaceRows, FillKeyDetails and SummaryLines all
    // rely on this order and on index 3 being the first key row.
    m_WirelessRows << AddRow(LbSSID, LblSSID, "LbSSID", "LblSSID", 114, "SSID")
                   << AddRow(LbWirelessMode, LblWirelessMode, "LbWirelessMode", "LblWirelessMode", 132,
                             "Wireless Mode:")
                   << AddRow(LbSecurity, LblSecurity, "LbSecurity", "LblSecurity", 150, "Security Mode:")
                   << AddRow(LbInfo1, LblInfo1, "LbInfo1", "LblInfo1", 168, "")
                   << AddRow(LbInfo2, LblInfo2, "LbInfo2", "LblInfo2", 186, "")
                   << AddRow(LbInfo3, LblInfo3, "LbInfo3", "LblInfo3", 204, "");
    LbComfirmMsg = Own(new QLabel(GBoxConfirm), "LbComfirmMsg", QRect(16, 227, 340, 21),
                       "Save or print your configuration settings (recommended)");
    BtnSave = AddButton("BtnSave", QRect(366, 227, 85, 21), "Save", GBoxConfirm);
    BtnPrint = AddButton("BtnPrint", QRect(459, 227, 85, 21), "Print", GBoxConfirm);
    AddPageButtons();
    connect(BtnSave, &QAbstractButton::clicked, this, &TFrameWlProfConfirm::BtnSaveClick);
    connect(BtnPrint, &QAbstractButton::clicked, this, &TFrameWlProfConfirm::BtnPrintClick);
}

// Stores the two labels both in the returned Row and, through the reference parameters, in the
// named member pointers, so the lists and the named fields refer to the same labels. Values are
// 544 - 200 = 344 px wide.
TFrameWlProfConfirm::Row TFrameWlProfConfirm::AddRow(QLabel*& captionLabel, QLabel*& valueLabel,
                                                     const char* caption, const char* value, int top,
                                                     const QString& text) {
    Row row;
    row.Caption = Own(new QLabel(GBoxConfirm), caption,
                      QRect(kCaptionLeft, top, kValueLeft - kCaptionLeft - 6, kRowHeight), text);
    if (qstrcmp(value, "LblSSID") == 0) {
        // Any name fits: a long one is cut with an ellipsis; an ampersand is no accelerator here.
        auto* ssid = new TEllipsisLabel(GBoxConfirm);
        ssid->SetEllipsisEnd(true);
        row.Value = ssid;
    } else {
        row.Value = new QLabel(GBoxConfirm);
    }
    // Plain text keeps names and keys that contain markup characters from being shown as rich
    // text.
    row.Value->setTextFormat(Qt::PlainText);
    Own(row.Value, value, QRect(kValueLeft, top, 544 - kValueLeft, kRowHeight), "");
    captionLabel = row.Caption;
    valueLabel = row.Value;
    return row;
}

// Reads from this page's section of the settings file and falls back to def when the key is
// missing.
QString TFrameWlProfConfirm::ReadText(const char* key, const char* def) const {
    return g_Var.Ini->ReadString(SectionName(), key, def);
}

bool TFrameWlProfConfirm::NetworkShown() {
    return g_Var.DeviceMode == DEVICE_AP || g_Var.WlSetupMethod == 2;
}

// Refilled only on forward entry, and always before PlaceRows, whose layout depends on the same
// device mode.
bool TFrameWlProfConfirm::CanEnter(TFrameBase* from, int back, LPARAM param) {
    if (back == 0) {
        FillSummary();
        PlaceRows();
    }
    return TFrameBase::CanEnter(from, back, param);
}

void TFrameWlProfConfirm::FillSummary() {
    const bool ap = g_Var.DeviceMode == DEVICE_AP;
    LblIP->setText(Dotted(g_Var.NewIP.IP));
    LblMask->setText(Dotted(g_Var.NewIP.Mask));
    LblGateway->setText(Dotted(g_Var.NewIP.Gateway));
    LblSSID->setText(QString::fromUtf8(TextOf(g_Var.NewProfile.SSID)));
    LblWirelessMode->setText(WirelessModeText(g_Var.NewProfile.WlMode));
    FillKeyDetails();
    // The Next caption and the wireless heading come from the settings file under mode-specific
    // keys, with built-in defaults.
    BtnNext->setText(ap ? ReadText("BtnNext_AP", "Configure") : ReadText("BtnNext_BRIDGE", "Connect"));
    LbWirelessInfo->setText(ap ? ReadText("LbWirelessInfo_AP", "Wireless Settings")
                               : ReadText("LbWirelessInfo_BRIDGE", "Wireless Profile"));
}

// Clears the three key rows first, so that a switch from WEP or WPA to no security leaves no stale
// key text. That blank caption also makes SummaryLines skip those rows. An unknown security code
// clears the security value and shows no key rows.
void TFrameWlProfConfirm::FillKeyDetails() {
    for (int n = 3; n < m_WirelessRows.size(); ++n) {
        m_WirelessRows[n].Caption->clear();
        m_WirelessRows[n].Value->clear();
    }
    const _tag_AP_ROFIILE& p = g_Var.NewProfile;
    const CGlobalVar& v = g_Var;
    switch (p.Security) {
    case 0:
        LblSecurity->setText(v.SecurityNone);
        return;
    case 1:
        LblSecurity->setText(v.SecurityWEP);
        LbInfo1->setText(ReadText("LbWEPMode", "WEP Key Length:"));
        // The list order matches the codes stored by the WEP page: length 0 is 64-bit and 1 is
        // 128-bit; authentication 0 is open, 1 is shared and 2 is auto.
        LblInfo1->setText(TextOfCode(p.WEPKeyLen, {&v.WEP64, &v.WEP128}));
        LbInfo2->setText(ReadText("LbAuthen", "Authentication:"));
        LblInfo2->setText(TextOfCode(p.Auth, {&v.AuthenOpen, &v.AuthenShared, &v.AuthenAuto}));
        LbInfo3->setText(ReadText("LbKey", "Key:"));
        LblInfo3->setText(QString::fromUtf8(TextOf(p.WEPKey)));
        return;
    case 2:
        LblSecurity->setText(v.SecurityWPAPSK);
        LbInfo1->setText(ReadText("LbWPAMode", "WPA Mode:"));
        // The WPA mode and cipher lists follow the code order used by the PSK page.
        LblInfo1->setText(TextOfCode(p.WPAMode, {&v.WPA_WPA, &v.WPA_WPA2, &v.WPA_WPAAuto}));
        LbInfo2->setText(ReadText("LbCipher", "Cipher Type:"));
        LblInfo2->setText(TextOfCode(p.WPACipher, {&v.CipherTKIP, &v.CipherAES, &v.CipherAuto}));
        LbInfo3->setText(ReadText("LbKey", "Key:"));
        LblInfo3->setText(QString::fromUtf8(TextOf(p.PassPhrase)));
        return;
    default:
        LblSecurity->clear();
        return;
    }
}

// The network heading never moves, so repeated calls give the same layout. With it at y 22 and the
// block shown, the wireless heading goes to 95 and its rows to 114, 132 … 204. With the block
// hidden, the heading takes y 22 and the rows 41 … 131, while the hidden network rows keep their
// places.
void TFrameWlProfConfirm::PlaceRows() {
    const bool shown = NetworkShown();
    const int top = LbNetworkInfo->y();
    LbNetworkInfo->setVisible(shown);
    for (const Row& row : m_NetworkRows) {
        row.Caption->setVisible(shown);
        row.Value->setVisible(shown);
    }
    const int wirelessTop = shown ? top + 73 : top;
    LbWirelessInfo->move(LbWirelessInfo->x(), wirelessTop);
    for (int n = 0; n < m_WirelessRows.size(); ++n) {
        const int y = wirelessTop + 19 + kRowStep * n;
        m_WirelessRows[n].Caption->move(m_WirelessRows[n].Caption->x(), y);
        m_WirelessRows[n].Value->move(m_WirelessRows[n].Value->x(), y);
    }
}

// ---- send

void TFrameWlProfConfirm::BtnNextClick() {
    // A single send step serves both device modes, so the request lists the wait codes for both
    // kinds of setting.
    CDeviceRequest request;
    request.Send = [] { return SendProfile(); };
    request.Codes = {WAIT_WL_SETTING, WAIT_WL_STATION_SETTING};
    request.Retry = CRetryRule::LogoutLogin;
    request.SettleMs = kSettleMs;
    RunDeviceChange(std::move(request));
}

// The device mode decides which setting message is sent; the send's result is returned unchanged.
bool TFrameWlProfConfirm::SendProfile() {
    if (g_Var.DeviceMode == DEVICE_AP) {
        DebugPrintf("DEVICE_AP");
        return FormUDP->SendWlSetting(kSettingMs);
    }
    DebugPrintf("not DEVICE_AP");
    return FormUDP->SendWlStationSetting(kSettingMs);
}

// ---- save and print

QList<TFrameWlProfConfirm::Line> TFrameWlProfConfirm::SummaryLines() const {
    // The address block is included under the same NetworkShown test that PlaceRows uses to show
    // it. Each entry is caption, space, value. For example, with no security the wireless part is
    // the heading plus the SSID, mode and security lines, because the key rows have blank
    // captions.
    QList<Line> lines;
    auto entry = [&](const Row& row) { lines << Line{false, row.Caption->text() + " " + row.Value->text()}; };
    if (NetworkShown()) {
        lines << Line{true, LbNetworkInfo->text()};
        for (const Row& row : m_NetworkRows)
            entry(row);
    }
    lines << Line{true, LbWirelessInfo->text()};
    for (int n = 0; n < m_WirelessRows.size(); ++n)
        if (n < 3 || !m_WirelessRows[n].Caption->text().isEmpty())
            entry(m_WirelessRows[n]);
    return lines;
}

void TFrameWlProfConfirm::BtnSaveClick() {
    const QString fileName = GetSaveFileName(this, "txt", "Text File(*.txt)");
    // An empty name ends the save with nothing written.
    if (fileName.isEmpty())
        return;
    QByteArray text;
    // Entries are indented by a tab and headings are not. Every line is UTF-8 and ends in CRLF.
    for (const Line& line : SummaryLines())
        text += ((line.Heading ? "" : "\t") + line.Text).toUtf8() + "\r\n";
    // Written beside the target and renamed over it only when whole, so a full disk keeps the old file; the
    // summary holds the wireless key, so only its owner may read it. Unbuffered, because a buffered write
    // cut short by a full disk is not reported.
    QSaveFile file(fileName);
    // The && chain stops at the first step that fails. A QSaveFile that is never committed
    // discards its temporary file when it goes out of scope, so the target is left untouched.
    const bool saved = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                       file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                       file.write(text) == text.size() && file.commit();
    if (!saved) {
        DebugPrintf("FAIL save %s: %s", qPrintable(fileName), qPrintable(file.errorString()));
        ShowMessage("ER_SAVE_FILE", "Unable to save the settings to this file.");
    }
}

void TFrameWlProfConfirm::BtnPrintClick() {
    // Nothing is printed when the dialog returns false.
    QPrinter printer(QPrinter::HighResolution);
    if (!RunPrintDialog(this, printer))
        return;
    PrintLines(printer);
}

// Coordinates are in the printer's device units, and the metrics are built for the printer so that
// line heights match its resolution. Each heading gets an extra 100 units above it and starts at x
// 100; entries start at x 200. Text is drawn at y plus the ascent, so y is the top of each line.
// If begin fails, nothing is drawn.
void TFrameWlProfConfirm::PrintLines(QPrinter& printer) const {
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    QFont font = painter.font();
    font.setPointSize(10);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    int y = 0;
    for (const Line& line : SummaryLines()) {
        if (line.Heading)
            y += 100;
        painter.drawText(line.Heading ? 100 : 200, y + metrics.ascent(), line.Text);
        y += metrics.height();
    }
    painter.end();
}
