// The site survey page and the WPS access-point dialog: their column rules, sorting by header clicks, the
// survey cycle against a simulated bridge on loopback, the four choices of the page, test mode, and how the
// rows are drawn. With APWIZ_SCREENSHOTS naming a folder, the page and the dialog are saved there as PNG.
#include "controls/TPaintPanel.h"
#include "core/AppLook.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "core/Utils.h"
#include "pages/TFormWPSSurvey.h"
#include "pages/TFrameSiteSurvey.h"
#include "pages/TFrameWPSMethod.h"
#include "pages/TFrameWlProfile.h"
#include "platform/MessageBox.h"
#include "protocol/TFormUDP.h"
#include "tests/gui/support/PageLook.h"
#include "tests/gui/support/PageRig.h"
#include "tools/devsim/SimJson.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

namespace {
// The password both the simulated bridge and g_Var hold, so the login matches;
// refusedLoginLeavesListAlone changes only the bridge's side to make it fail.
const char kPassword[] = "admin";

// Every BSSID shares the bytes 00:1A:2B:3C:4D, so lastByte alone tells rows apart and orders them
// in a BSSID sort; Extra and Marked stay as a default-built SurveyRecord has them.
SurveyRecord AP(const char* ssid, int signal, int channel, uint8_t encryption, uint8_t auth, uint8_t lastByte,
                bool wps = false) {
    SurveyRecord ap;
    CopyText(ap.SSID, ssid);
    const uint8_t bssid[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, lastByte};
    std::copy(std::begin(bssid), std::end(bssid), ap.BSSID);
    ap.Signal = signal;
    ap.Channel = channel;
    ap.Encryption = encryption;
    ap.Auth = auth;
    ap.WPS = wps;
    return ap;
}

// Four access points heard by the bridge; two offer WPS, one of those with enterprise authentication.
std::vector<SurveyRecord> Air() {
    // Sorted strongest first this gives HomeNetwork (92), Cafe (74), Office (51), Lab (12), the
    // order the page tests expect; auth codes 3, 0, 5, 2 show on the page as WPA2-PSK, OPEN, WPA,
    // WPA-PSK.
    return {AP("Cafe", 74, 1, 0, 0, 0x02), AP("HomeNetwork", 92, 6, 3, 3, 0x01, true),
            AP("Office", 51, 11, 4, 5, 0x03, true), AP("Lab", 12, 3, 2, 2, 0x05)};
}

// The realistic list of the demo, for the pictures.
std::vector<SurveyRecord> DemoAir() {
    // The path is fixed when the test is compiled; if the file does not open, the list is empty
    // and pagesLookFinished fails its count of 12 rows instead of drawing a wrong picture.
    QFile file(QStringLiteral(APWIZ_SOURCE_DIR "/demo/aps.json"));
    std::vector<SurveyRecord> records;
    if (file.open(QIODevice::ReadOnly))
        ParseSurveyJson(file.readAll(), records, nullptr);
    return records;
}

// Simulator options whose device expects kPassword and answers a site survey with the given list.
DevSimOptions Bridge(std::vector<SurveyRecord> air) {
    DevSimOptions options;
    options.Device.Password = kPassword;
    options.Behaviour.Survey = std::move(air);
    return options;
}

// The wizard's own page instance, not a fresh one, so Enter, Refresh and the choices act on what
// FormMain shows.
TFrameSiteSurvey* Survey() {
    return FormMain->FrameSiteSurvey1;
}

// The engine has its sockets and the device and its password are chosen, as after the password page; it is
// not logged in.
void OpenEngine() {
    // The MAC of a default-built DeviceState is copied in, matching a simulated device whose
    // options only set a password, so the engine addresses that device.
    const DeviceState sim;
    std::copy(sim.MAC.begin(), sim.MAC.end(), g_Var.Device.MAC);
    g_Var.Password = kPassword;
    g_Var.DeviceMode = DEVICE_WBRIDGE;
    FormUDP->SendDiscover(0, true);
}

// A fill of the page's list always enables WPS, and nothing else does.
bool SurveyEnds() {
    // qWaitFor polls for up to 5000 ms and returns false on timeout, so a survey that never fills
    // the list fails the QVERIFY instead of hanging.
    return QTest::qWaitFor([] { return Survey()->BtnWPS->isEnabled(); }, 5000);
}

// Texts are read in the list's current top-level order, so after a sort the result shows that
// order.
QStringList Column(const QTreeWidget* list, int column) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

// An empty or unknown SSID selects nothing and leaves the current item as it was, which the
// "without a row" data rows rely on; with duplicate SSIDs the last match would win.
void Select(QTreeWidget* list, const QString& ssid) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(kSurveyColSSID) == ssid)
            list->setCurrentItem(list->topLevelItem(i));
}

// The click lands in the middle of the section in header-viewport coordinates, so the list's own
// header-click handling does the sort, as a user's click would.
void ClickHeader(QTreeView* list, int column) {
    QHeaderView* header = list->header();
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

// Compared field by field, with the SSID compared as text through TextOf and the BSSID byte by
// byte.
bool SameAP(const SurveyRecord& a, const SurveyRecord& b) {
    return TextOf(a.SSID) == TextOf(b.SSID) && std::equal(std::begin(a.BSSID), std::end(a.BSSID), b.BSSID) &&
           a.Signal == b.Signal && a.Channel == b.Channel && a.Encryption == b.Encryption &&
           a.Auth == b.Auth && a.Extra == b.Extra && a.WPS == b.WPS && a.Marked == b.Marked;
}

// The engine's messages reach the shown page; while the dialog is open its opener hands them on to it.
class CRelay : public QObject {
public:
    // The relay filters events of from for as long as it exists; Qt drops the filter when the
    // relay is destroyed.
    CRelay(QObject* from, QObject* to) : m_To(to) { from->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        // UM_WIZARD messages are left to the opener; every other engine message is posted on to
        // m_To and swallowed, so the opener does not act on it as well.
        if (CMessage* message = AsMessage(event); message && message->Msg != UM_WIZARD) {
            PostMessage(m_To, message->Msg, message->WParam, message->LParam);
            return true;
        }
        return false;
    }

private:
    // Not owned; the target must outlive the relay.
    QObject* m_To;
};

// All columns fit the list without scrolling sideways; the headers and typical texts show whole (a cell's
// text has its width less 11 pixels: 5 on each side and the grid line); a cut BSSID keeps its last two bytes.
void CheckColumnsFit(const QTreeWidget* list) {
    // The summed width of the visible sections must not pass the viewport's width, or a horizontal
    // scroll bar would appear.
    QVERIFY(list->header()->length() <= list->viewport()->width());
    const QFontMetrics metrics = list->fontMetrics();
    // Column 0 is skipped: its cells hold only the icon, with empty text, as columnTexts expects;
    // headers need 10 spare pixels, cells 11.
    for (int column = 1; column < kSurveyColumns; ++column)
        QVERIFY2(metrics.horizontalAdvance(list->headerItem()->text(column)) + 10 <=
                     list->columnWidth(column),
                 qPrintable(list->headerItem()->text(column)));
    const std::pair<int, QStringList> typical[] = {
        {kSurveyColSSID, {"Garden Repeater", "Library Free WiFi", "Neighbour_2G"}},
        {kSurveyColEncryption, {"TKIP/AES", "Not Use"}},
        {kSurveyColAuth, {"WPA-PSK/WPA2-PSK", "WPA/WPA2"}},
    };
    // Each typical text plus the 11 pixels of padding and grid line must fit its column.
    for (const auto& [column, texts] : typical)
        for (const QString& text : texts)
            QVERIFY2(metrics.horizontalAdvance(text) + 11 <= list->columnWidth(column), qPrintable(text));
    // ElideLeft keeps the end of the text; for "00:1A:2B:3C:4D:02" the check needs the elided text
    // to end in "4D:02", the last two bytes.
    const int bssidRoom = list->columnWidth(kSurveyColBSSID) - 11;
    for (const QString& bssid : Column(list, kSurveyColBSSID))
        QVERIFY2(metrics.elidedText(bssid, Qt::ElideLeft, bssidRoom).endsWith(bssid.right(5)),
                 qPrintable(bssid));
}
} // namespace

// QtTest runs the slots in declared order and cleanup after each; all of them share FormMain,
// FormUDP and g_Var.
class TestSiteSurvey : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void columnTexts_data();
    void columnTexts();
    void signalBar_data();
    void signalBar();
    void sortByHeader_data();
    void sortByHeader();
    void rowsDrawn();

    void surveyAfterLogin();
    void refusedLoginLeavesListAlone();
    void timeOutShowsLastListOnce_data();
    void timeOutShowsLastListOnce();
    void refreshLogsInAfterDeviceRestart();
    void choices_data();
    void choices();
    void backForgetsChoiceAndSurveysAgain();
    void testModeConnectsWithoutSurvey();

    void dialogListsWpsAccessPoints_data();
    void dialogListsWpsAccessPoints();
    void pagesLookFinished();
};

void TestSiteSurvey::initTestCase() {
    // Gives the fonts and palette the application uses, so measured widths and drawn colours match
    // the real wizard.
    ApplyApplicationLook(*qApp);
    // Closing the dialog or a window must not end the event loop the tests keep waiting in.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestSiteSurvey::cleanup() {
    // Test mode, which testModeConnectsWithoutSurvey's settings switch on, must not carry into
    // later test functions.
    g_Var.NonWorking = false;
}

void TestSiteSurvey::columnTexts_data() {
    QTest::addColumn<int>("encryption");
    QTest::addColumn<int>("auth");
    QTest::addColumn<bool>("wpsList");
    QTest::addColumn<QString>("encryptionText");
    QTest::addColumn<QString>("authText");

    // Auth 1 has no text, auths 5 to 7 show only on the page and are blank in the WPS dialog, and
    // codes past the known ones (encryption 5, auth 8, both 255) give empty cells.
    QTest::newRow("open") << 0 << 0 << false << "Not Use"
                          << "OPEN";
    QTest::newRow("WEP, auth 1 empty") << 1 << 1 << false << "WEP"
                                       << "";
    QTest::newRow("TKIP WPA-PSK") << 2 << 2 << false << "TKIP"
                                  << "WPA-PSK";
    QTest::newRow("AES WPA2-PSK") << 3 << 3 << false << "AES"
                                  << "WPA2-PSK";
    QTest::newRow("mixed") << 4 << 4 << false << "TKIP/AES"
                           << "WPA-PSK/WPA2-PSK";
    QTest::newRow("WPA on the page") << 3 << 5 << false << "AES"
                                     << "WPA";
    QTest::newRow("WPA2 on the page") << 3 << 6 << false << "AES"
                                      << "WPA2";
    QTest::newRow("WPA/WPA2 on the page") << 3 << 7 << false << "AES"
                                          << "WPA/WPA2";
    QTest::newRow("WPA in the dialog") << 3 << 5 << true << "AES"
                                       << "";
    QTest::newRow("WPA/WPA2 in the dialog") << 3 << 7 << true << "AES"
                                            << "";
    QTest::newRow("PSK in the dialog") << 3 << 3 << true << "AES"
                                       << "WPA2-PSK";
    QTest::newRow("unknown codes") << 5 << 8 << false << ""
                                   << "";
    QTest::newRow("top codes") << 255 << 255 << false << ""
                               << "";
}

// Every column of one row, as the list shows it.
void TestSiteSurvey::columnTexts() {
    QFETCH(int, encryption);
    QFETCH(int, auth);
    QFETCH(bool, wpsList);
    QFETCH(QString, encryptionText);
    QFETCH(QString, authText);
    // The SSID is UTF-8 bytes, so the expected text must decode é; signal 7 shows as "7%", and
    // channel 13 as plain digits.
    SurveyRecord ap = AP("Caf\xC3\xA9 & Bar", 7, 13, uint8_t(encryption), uint8_t(auth), 0xEF);
    // A0 as the first byte checks upper-case hex at both ends of the BSSID.
    ap.BSSID[0] = 0xA0;
    const CSurveyItem item(ap, wpsList, 17);
    const QStringList expected{"",       "Caf\u00E9 & Bar",  "13", "7%", encryptionText,
                               authText, "A0:1A:2B:3C:4D:EF"};
    for (int column = 0; column < kSurveyColumns; ++column)
        QCOMPARE(item.text(column), expected[column]);
}

void TestSiteSurvey::signalBar_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("icon");
    // Below 20 gives bar 4, 20 starts bar 5, 79 is still bar 7 and 80 reaches bar 8; values above
    // 100 and negative values are clamped to the ends.
    QTest::newRow("0") << 0 << 4;
    QTest::newRow("19") << 19 << 4;
    QTest::newRow("20") << 20 << 5;
    QTest::newRow("79") << 79 << 7;
    QTest::newRow("80") << 80 << 8;
    QTest::newRow("100") << 100 << 8;
    QTest::newRow("999") << 999 << 8;
    QTest::newRow("negative") << -45 << 4;
}

// The signal bar, and the network symbol chosen by Extra with the padlock for any authentication.
void TestSiteSurvey::signalBar() {
    QFETCH(int, signal);
    QFETCH(int, icon);
    // Not tied to the data row: a default record gives 0, Extra nonzero adds 1 and Auth nonzero
    // adds 2, so Extra 7 gives 1, with Auth 1 it gives 3, and Auth alone 2.
    QCOMPARE(SurveySignalIcon(signal), icon);
    SurveyRecord ap;
    QCOMPARE(SurveyRowIcon(ap), 0);
    ap.Extra = 7;
    QCOMPARE(SurveyRowIcon(ap), 1);
    ap.Auth = 1;
    QCOMPARE(SurveyRowIcon(ap), 3);
    ap.Extra = 0;
    QCOMPARE(SurveyRowIcon(ap), 2);
}

void TestSiteSurvey::sortByHeader_data() {
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<bool>("increase");

    // Alpha: channel 11, signal 40, AES, WPA-PSK, ..:03. Bravo: 1, 90, Not Use, OPEN, ..:05.
    // CHARLIE: channel -1 (above every other one unsigned), 10, WEP, WPA2-PSK, 80:...
    QTest::newRow("first display: strongest first")
        << QList<int>{} << QStringList{"Bravo", "Alpha", "CHARLIE"} << 3 << false;
    // A click on the icon column changes neither the order nor the sort state.
    QTest::newRow("icon column ignored")
        << QList<int>{0} << QStringList{"Bravo", "Alpha", "CHARLIE"} << 3 << false;
    // A click on the column already sorted flips its direction; a click on another column keeps
    // the current direction, so {3, 2} ends ascending by channel and {2} alone descending.
    QTest::newRow("signal: weakest first")
        << QList<int>{3} << QStringList{"CHARLIE", "Alpha", "Bravo"} << 3 << true;
    QTest::newRow("signal then channel, ascending")
        << QList<int>{3, 2} << QStringList{"Bravo", "Alpha", "CHARLIE"} << 2 << true;
    QTest::newRow("channel descending")
        << QList<int>{2} << QStringList{"CHARLIE", "Alpha", "Bravo"} << 2 << false;
    // Case is ignored: CHARLIE sorts after Bravo although upper-case letters come first in raw
    // code order.
    QTest::newRow("SSID descending, any case")
        << QList<int>{1} << QStringList{"CHARLIE", "Bravo", "Alpha"} << 1 << false;
    QTest::newRow("SSID ascending, any case")
        << QList<int>{1, 1} << QStringList{"Alpha", "Bravo", "CHARLIE"} << 1 << true;
    QTest::newRow("encryption text") << QList<int>{4, 4} << QStringList{"Alpha", "Bravo", "CHARLIE"} << 4
                                     << true;
    // Descending text order puts "WPA2-PSK" before "WPA-PSK", since '2' comes after '-', then
    // "OPEN".
    QTest::newRow("authentication text")
        << QList<int>{5} << QStringList{"CHARLIE", "Alpha", "Bravo"} << 5 << false;
    // The bytes compare unsigned: CHARLIE's 0x80 first byte puts it after the two 0x00 addresses,
    // whose last bytes 03 and 05 order Alpha before Bravo.
    QTest::newRow("BSSID bytes unsigned")
        << QList<int>{6, 6} << QStringList{"Alpha", "Bravo", "CHARLIE"} << 6 << true;
}

void TestSiteSurvey::sortByHeader() {
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, order);
    QFETCH(int, sortColumn);
    QFETCH(bool, increase);
    // A standalone page, not the wizard's; it is shown so the header has geometry for the clicks.
    TFrameSiteSurvey page(nullptr);
    page.show();
    // Channel -1 is the case the data comment names: compared unsigned it lands above every other
    // channel.
    SurveyRecord charlie = AP("CHARLIE", 10, -1, 1, 3, 0x00);
    charlie.BSSID[0] = 0x80;
    for (const SurveyRecord& ap : {AP("Alpha", 40, 11, 3, 2, 0x03), AP("Bravo", 90, 1, 0, 0, 0x05), charlie})
        page.SurveyList->addTopLevelItem(new CSurveyItem(ap, false, 17));
    // The first display order: signal, descending, as the first data row checks.
    page.SurveyList->AlphaSort();
    for (int column : clicks)
        ClickHeader(page.SurveyList, column);
    QCOMPARE(Column(page.SurveyList, kSurveyColSSID), order);
    QCOMPARE(page.SurveyList->SortColunm(), sortColumn);
    QCOMPARE(page.SurveyList->Increase(), increase);
}

// Stripes below and between the rows, the selection box, blue text of marked rows, the icons.
void TestSiteSurvey::rowsDrawn() {
    CTestFolder folder;
    folder.LoadSettings();
    TFormRes res;
    TFrameSiteSurvey page(nullptr);
    page.show();
    CSurveyListView* list = page.SurveyList;
    // Without Images the area below the rows is plain Base colour; y = 2 + 17 + 5 lies in the
    // second 17-pixel band.
    const QImage emptyWithoutImages = list->viewport()->grab().toImage();
    QCOMPARE(emptyWithoutImages.pixelColor(3, 2 + 17 + 5), list->palette().color(QPalette::Base));

    // With Images set, the empty list draws stripes instead: the first band white, the second
    // light yellow.
    list->Images = res.ImgsType();
    const QImage empty = list->viewport()->grab().toImage();
    QCOMPARE(empty.pixelColor(3, 2 + 5), QColor(255, 255, 255));
    QCOMPARE(empty.pixelColor(3, 2 + 17 + 5), QColor(255, 255, 225));

    SurveyRecord marked = AP("MMMMMMMM", 95, 6, 3, 3, 0x01);
    marked.Marked = true;
    list->addTopLevelItem(new CSurveyItem(AP("MMMMMMMM", 50, 6, 0, 0, 0x02), false, 17));
    list->addTopLevelItem(new CSurveyItem(marked, false, 17));
    // The selection colour (229, 236, 248) covers the first row's channel cell, the second row
    // keeps its yellow stripe, and the bands below the rows go on white, then yellow.
    list->setCurrentItem(list->topLevelItem(0));
    const QImage rows = list->viewport()->grab().toImage();
    const QRect first = list->visualItemRect(list->topLevelItem(0));
    const QRect second = list->visualItemRect(list->topLevelItem(1));
    const int channelLeft = list->header()->sectionViewportPosition(kSurveyColChannel);
    QCOMPARE(rows.pixelColor(channelLeft + 3, first.center().y()), QColor(229, 236, 248));
    QCOMPARE(rows.pixelColor(channelLeft + 3, second.center().y()), QColor(255, 255, 225));
    QCOMPARE(rows.pixelColor(channelLeft + 3, second.bottom() + 1 + 17 / 2), QColor(255, 255, 255));
    QCOMPARE(rows.pixelColor(channelLeft + 3, second.bottom() + 1 + 17 + 17 / 2), QColor(255, 255, 225));

    // Counts the pixels of one exact colour in a row's SSID cell; the wide "MMMMMMMM" text gives
    // many glyph pixels.
    auto countPixels = [&rows, list](const QRect& row, QColor colour) {
        const int left = list->header()->sectionViewportPosition(kSurveyColSSID);
        int count = 0;
        for (int x = left; x < left + list->columnWidth(kSurveyColSSID); ++x)
            for (int y = row.top(); y <= row.bottom(); ++y)
                count += rows.pixelColor(x, y) == colour;
        return count;
    };
    // Only the marked row draws blue text; the unmarked row draws black.
    QVERIFY(countPixels(second, QColor(0, 0, 255)) > 20);
    QCOMPARE(countPixels(first, QColor(0, 0, 255)), 0);
    QVERIFY(countPixels(first, QColor(0, 0, 0)) > 20);

    // The padlock symbol of the second row, and the full signal bar, each at 1 pixel into its cell.
    const QImage& lock = res.ImgsType()[2];
    const QImage& bar = res.ImgsType()[8];
    const int signalLeft = list->header()->sectionViewportPosition(kSurveyColSignal);
    int matching = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Only opaque icon pixels are compared, since pixels with any transparency mix with
            // the stripe beneath.
            if (qAlpha(lock.pixel(x, y)) == 255)
                matching += rows.pixel(2 + x, second.top() + y) == lock.pixel(x, y);
            if (qAlpha(bar.pixel(x, y)) == 255)
                matching += rows.pixel(signalLeft + 2 + x, second.top() + y) == bar.pixel(x, y);
        }
    // More than 60 exact matches across both icons counts as drawn.
    QVERIFY(matching > 60);
}

// Entering the page logs in, then surveys behind the search panel; the rows come strongest first.
void TestSiteSurvey::surveyAfterLogin() {
    CPageRig rig;
    DevSimOptions options = Bridge(Air());
    // A fault rule on the survey command, so the wait after login can still find the survey in
    // progress.
    options.Behaviour.Faults[CMD_SITE_SURVEY] = FaultRule{0, 1, 300};
    rig.AddSim(options);
    OpenEngine();
    QVERIFY(rig.Enter(Survey()));
    // While the search panel shows, the login is done, all three buttons are disabled and the list
    // is empty.
    QVERIFY(QTest::qWaitFor([] { return !Survey()->PlSearch->isHidden(); }, 5000));
    QVERIFY(FormUDP->LoggedIn());
    QVERIFY(!Survey()->BtnRefresh->isEnabled());
    QVERIFY(!Survey()->BtnWPS->isEnabled());
    QVERIFY(!Survey()->BtnNext->isEnabled());
    QCOMPARE(Survey()->SurveyList->topLevelItemCount(), 0);

    QVERIFY(SurveyEnds());
    // One login, then one survey; the rows come sorted strongest first.
    QCOMPARE(rig.Requests("Login"), 1);
    QCOMPARE(rig.Requests("SiteSurvey"), 1);
    QCOMPARE(Column(Survey()->SurveyList, kSurveyColSSID),
             (QStringList{"HomeNetwork", "Cafe", "Office", "Lab"}));
    QCOMPARE(Column(Survey()->SurveyList, kSurveyColAuth),
             (QStringList{"WPA2-PSK", "OPEN", "WPA", "WPA-PSK"}));
    QVERIFY(Survey()->PlSearch->isHidden());
    QVERIFY(Survey()->BtnRefresh->isEnabled());
    QVERIFY(!Survey()->BtnNext->isEnabled()); // nothing chosen yet

    Select(Survey()->SurveyList, "Cafe");
    QVERIFY(Survey()->BtnNext->isEnabled());
    // Already logged in, Refresh sends a survey without a new login: Login stays 1 and SiteSurvey
    // becomes 2.
    Survey()->BtnRefresh->click(); // logged in now: surveys at once
    // The click clears the selection at once, so Next is disabled before the new rows arrive.
    QVERIFY(!Survey()->BtnNext->isEnabled());
    QVERIFY(Survey()->SurveyList->selectedItems().isEmpty());
    QVERIFY(SurveyEnds());
    QCOMPARE(rig.Requests("Login"), 1);
    QCOMPARE(rig.Requests("SiteSurvey"), 2);
    QCOMPARE(Survey()->SurveyList->topLevelItemCount(), 4);
    // A full survey cycle shows no message box.
    QVERIFY(MessageBoxScript::Shown().isEmpty());
}

void TestSiteSurvey::refusedLoginLeavesListAlone() {
    CPageRig rig;
    DevSimOptions options = Bridge(Air());
    // The bridge expects another password, so the login is refused.
    options.Device.Password = "other";
    rig.AddSim(options);
    OpenEngine();
    QVERIFY(rig.Enter(Survey()));
    QVERIFY(QTest::qWaitFor([&rig] { return rig.Requests("Login") == 1; }, 5000));
    // A further 300 ms gives a survey time to be sent if one were going to be.
    QTest::qWait(300);
    QCOMPARE(rig.Requests("SiteSurvey"), 0);
    QCOMPARE(Survey()->SurveyList->topLevelItemCount(), 0);
    QVERIFY(Survey()->BtnRefresh->isEnabled());
    QVERIFY(Survey()->PlSearch->isHidden());
    // No list was filled, so WPS stays disabled and SurveyEnds would time out here.
    QVERIFY(!Survey()->BtnWPS->isEnabled());
    QVERIFY(MessageBoxScript::Shown().isEmpty());
}

void TestSiteSurvey::timeOutShowsLastListOnce_data() {
    QTest::addColumn<bool>("loggedOut");
    QTest::newRow("survey unanswered") << false;
    QTest::newRow("login unanswered") << true;
}

// When the device stops answering, the list shows what the last survey found, each access point once.
void TestSiteSurvey::timeOutShowsLastListOnce() {
    QFETCH(bool, loggedOut);
    CPageRig rig;
    DevSim& sim = rig.AddSim(Bridge(Air()));
    OpenEngine();
    QVERIFY(rig.Enter(Survey()));
    QVERIFY(SurveyEnds());
    if (loggedOut) {
        // In the second data row the engine is dropped from its login, so the next Refresh must
        // log in first and it is the login that goes unanswered.
        sim.SendConnectTimeout();
        QVERIFY(QTest::qWaitFor([] { return !FormUDP->LoggedIn(); }, 5000));
    }
    // With the simulator gone nothing answers, so the Refresh below ends by timing out.
    rig.Sims.clear();
    Survey()->BtnRefresh->click();
    // WPS is disabled right after the click, which proves a new cycle started before the list was
    // refilled.
    QVERIFY(!Survey()->BtnWPS->isEnabled());
    QVERIFY(SurveyEnds());
    // The last survey's four rows, each once, not added a second time.
    QCOMPARE(Column(Survey()->SurveyList, kSurveyColSSID),
             (QStringList{"HomeNetwork", "Cafe", "Office", "Lab"}));
    QVERIFY(Survey()->BtnRefresh->isEnabled());
    QVERIFY(Survey()->PlSearch->isHidden());
}

// A device that restarts forgets the login and ignores the survey; the next Refresh logs in before it
// surveys.
void TestSiteSurvey::refreshLogsInAfterDeviceRestart() {
    CPageRig rig;
    DevSimOptions options = Bridge(Air());
    // A restart rule tied to the survey command; as the test shows, it leaves the second survey
    // unanswered.
    options.Behaviour.Restart = RestartRule{FaultTarget{CMD_SITE_SURVEY, {}}, 2, 0};
    rig.AddSim(options);
    OpenEngine();
    QVERIFY(rig.Enter(Survey()));
    QVERIFY(SurveyEnds());
    Survey()->BtnRefresh->click();
    QVERIFY(SurveyEnds()); // unanswered: the last list again
    // The first Refresh still sent its survey without logging in again, and the last list came
    // back.
    QCOMPARE(rig.Requests("SiteSurvey"), 2);
    QCOMPARE(Survey()->SurveyList->topLevelItemCount(), 4);

    Survey()->BtnRefresh->click();
    QVERIFY(SurveyEnds());
    // The next Refresh logs in again first: Login 2, SiteSurvey 3.
    QCOMPARE(rig.Requests("Login"), 2);
    QCOMPARE(rig.Requests("SiteSurvey"), 3);
    QVERIFY(FormUDP->LoggedIn());
    QCOMPARE(Survey()->SurveyList->topLevelItemCount(), 4);
    QVERIFY(MessageBoxScript::Shown().isEmpty());
}

void TestSiteSurvey::choices_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("ssid");

    // Connect with a row goes on to the profile page; without a row the page stays, yet the method
    // still reads 1.
    QTest::newRow("Connect") << "BtnNext"
                             << "Office"
                             << "FrameWlProfile1" << 1 << "Office";
    QTest::newRow("Connect without a row") << "BtnNext"
                                           << ""
                                           << "FrameSiteSurvey1" << 1 << "";
    QTest::newRow("WPS with a row") << "BtnWPS"
                                    << "Cafe"
                                    << "FrameWPSMethod1" << 0 << "Cafe";
    QTest::newRow("WPS without a row") << "BtnWPS"
                                       << ""
                                       << "FrameWPSMethod1" << 0 << "";
    // Manual stores no access point even with Lab selected, and goes on to the setup method page.
    QTest::newRow("Manual") << "BtnManual"
                            << "Lab"
                            << "FrameSetupMethod1" << 2 << "";
}

void TestSiteSurvey::choices() {
    QFETCH(QString, button);
    QFETCH(QString, selected);
    QFETCH(QString, page);
    QFETCH(int, method);
    QFETCH(QString, ssid);
    CPageRig rig;
    rig.AddSim(Bridge(Air()));
    OpenEngine();
    // A value no data row expects, so each row shows that its button wrote the method itself.
    g_Var.WlSetupMethod = 9;
    QVERIFY(rig.Enter(Survey()));
    QVERIFY(SurveyEnds());
    Select(Survey()->SurveyList, selected);
    // Pressed through its handler: a disabled button would hide the "does nothing" case.
    if (button == "BtnNext")
        Survey()->BtnNextClick();
    else if (button == "BtnWPS")
        Survey()->BtnWPSClick();
    else
        Survey()->BtnManualClick();
    // Gives a queued page change time to happen before the current page is read.
    QTest::qWait(50);
    QCOMPARE(FormMain->CurrentPage->objectName(), page);
    QCOMPARE(g_Var.WlSetupMethod, method);
    QCOMPARE(QString::fromUtf8(TextOf(g_Var.SurveyAP.SSID).data()), ssid);
    // For rows that name an access point, the stored SurveyAP must equal the Air record in every
    // field, not only its SSID.
    for (const SurveyRecord& ap : Air())
        if (ssid == TextOf(ap.SSID).data())
            QVERIFY(SameAP(g_Var.SurveyAP, ap));
}

// Back onto the page forgets the access point chosen before and surveys anew.
void TestSiteSurvey::backForgetsChoiceAndSurveysAgain() {
    CPageRig rig;
    rig.AddSim(Bridge(Air()));
    OpenEngine();
    QVERIFY(rig.Enter(Survey()));
    QVERIFY(SurveyEnds());
    Select(Survey()->SurveyList, "Lab");
    Survey()->BtnWPS->click();
    QVERIFY(rig.WaitForPage(FormMain->FrameWPSMethod1));
    QCOMPARE(TextOf(g_Var.SurveyAP.SSID), std::string_view("Lab"));

    // Coming back onto the page clears SurveyAP (empty SSID, signal 0) and starts a second survey.
    QVERIFY(FormMain->ShowPage(Survey(), 1, 0));
    QVERIFY(TextOf(g_Var.SurveyAP.SSID).empty());
    QCOMPARE(g_Var.SurveyAP.Signal, 0);
    QVERIFY(SurveyEnds());
    QCOMPARE(rig.Requests("SiteSurvey"), 2);
    QCOMPARE(Survey()->SurveyList->topLevelItemCount(), 4);
    // The refilled list has no selection, so Next is disabled again.
    QVERIFY(Survey()->SurveyList->selectedItems().isEmpty());
    QVERIFY(!Survey()->BtnNext->isEnabled());
}

// No device answers at all; Connect still goes on, with the fixed test access point.
void TestSiteSurvey::testModeConnectsWithoutSurvey() {
    // The settings switch test mode on and no simulator is added, so no device answers.
    CPageRig rig("[Setting]\nNonWorking=1\n");
    OpenEngine();
    QVERIFY(rig.Enter(Survey()));
    // The list ends the cycle empty, yet Next is enabled without a row, unlike outside test mode.
    QVERIFY(SurveyEnds());
    QCOMPARE(Survey()->SurveyList->topLevelItemCount(), 0);
    QVERIFY(Survey()->BtnNext->isEnabled());
    Survey()->BtnNext->click();
    QVERIFY(rig.WaitForPage(FormMain->FrameWlProfile1));
    QCOMPARE(g_Var.WlSetupMethod, 1);
    // Every field of the fixed access point is checked, down to Marked.
    const SurveyRecord& ap = g_Var.SurveyAP;
    QCOMPARE(TextOf(ap.SSID), std::string_view("NonWorkingTestMode"));
    QCOMPARE(MacToStr(ap.BSSID), QString("31:32:33:34:35:36"));
    QCOMPARE(ap.Signal, 80);
    QCOMPARE(ap.Channel, 1);
    QCOMPARE(int(ap.Encryption), 0);
    QCOMPARE(int(ap.Auth), 0);
    QCOMPARE(int(ap.Extra), 1);
    QVERIFY(ap.WPS);
    QVERIFY(!ap.Marked);
}

void TestSiteSurvey::dialogListsWpsAccessPoints_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("ssid");
    // Select returns 1, Cancel and the close box return 2.
    QTest::newRow("Select") << "BtnSelect"
                            << "Office" << 1 << "Office";
    QTest::newRow("Select without a row") << "BtnSelect"
                                          << "" << 1 << "";
    // The dialog still reports the selected SSID after Cancel; only the result code differs.
    QTest::newRow("Cancel") << "BtnCancel"
                            << "HomeNetwork" << 2 << "HomeNetwork";
    QTest::newRow("close box") << ""
                               << "" << 2 << "";
}

// The dialog opened from the WPS page over the wizard: it logs in, surveys and lists only WPS access points.
void TestSiteSurvey::dialogListsWpsAccessPoints() {
    QFETCH(QString, button);
    QFETCH(QString, selected);
    QFETCH(int, result);
    QFETCH(QString, ssid);
    CPageRig rig;
    rig.AddSim(Bridge(Air()));
    OpenEngine();
    FormMain->show();
    // The dialog is parented to FormMain, so it opens over the wizard, as the header comment
    // describes.
    TFormWPSSurvey dialog(FormMain);
    // The engine posts its messages to FormMain, and the relay forwards them to the dialog's
    // frame.
    CRelay relay(FormMain, dialog.FrameWPSSiteSurvey1);
    QStringList rows;
    QStringList auth;
    QPoint centre;
    // ShowModalOver blocks until the dialog closes, so this zero-delay timer runs inside its modal
    // loop; the captured locals outlive it because the lambda is what closes the dialog.
    QTimer::singleShot(0, &dialog, [&] {
        TFrameWPSSiteSurvey* frame = dialog.FrameWPSSiteSurvey1;
        // If no row arrives within 5 seconds, rows and auth stay empty and the comparisons below
        // fail.
        if (QTest::qWaitFor([frame] { return frame->SurveyList->topLevelItemCount() > 0; }, 5000)) {
            rows = Column(frame->SurveyList, kSurveyColSSID);
            auth = Column(frame->SurveyList, kSurveyColAuth);
        }
        // The centre is read while the dialog is shown; it must lie within 2 pixels of the
        // wizard's centre.
        centre = dialog.geometry().center();
        Select(frame->SurveyList, selected);
        if (button.isEmpty())
            dialog.close();
        else
            dialog.findChild<QAbstractButton*>(button)->click();
    });
    QCOMPARE(dialog.ShowModalOver(Survey()), result);
    // Only the two WPS access points, strongest first: HomeNetwork (92) then Office (51); Office's
    // auth 5 shows no text in the dialog.
    QCOMPARE(rows, (QStringList{"HomeNetwork", "Office"}));
    QCOMPARE(auth, (QStringList{"WPA2-PSK", ""}));
    QCOMPARE(dialog.SelectedSSID(), ssid);
    QVERIFY((centre - FormMain->geometry().center()).manhattanLength() <= 2);
    // The dialog's own survey is the only one sent.
    QCOMPARE(rig.Requests("SiteSurvey"), 1);
}

// Both views at the pinned font, filled from the demo's access points.
void TestSiteSurvey::pagesLookFinished() {
    CPageRig rig;
    rig.AddSim(Bridge(DemoAir()));
    OpenEngine();
    FormMain->show();
    QVERIFY(rig.Enter(Survey()));
    QVERIFY(SurveyEnds());
    // Twelve rows come from the demo file; the dialog below lists five of them.
    QCOMPARE(Survey()->SurveyList->topLevelItemCount(), 12);
    Select(Survey()->SurveyList, "Office-5");
    CheckLooksFinished(*Survey());
    CheckColumnsFit(Survey()->SurveyList);
    // Letting pending layout events run brings the scroll bar's range up to date before it is
    // read.
    QCoreApplication::processEvents();
    // A maximum of 0 means there is nothing to scroll sideways.
    QCOMPARE(Survey()->SurveyList->horizontalScrollBar()->maximum(), 0); // beside the vertical bar too
    SaveScreenshot(FormMain, "site-survey");

    TFormWPSSurvey dialog(FormMain);
    CRelay relay(FormMain, dialog.FrameWPSSiteSurvey1);
    // The same relay and modal-timer pattern as dialogListsWpsAccessPoints, here checking the
    // layout before Cancel.
    QTimer::singleShot(0, &dialog, [&dialog] {
        TFrameWPSSiteSurvey* frame = dialog.FrameWPSSiteSurvey1;
        QVERIFY(QTest::qWaitFor([frame] { return frame->SurveyList->topLevelItemCount() > 0; }, 5000));
        QCOMPARE(frame->SurveyList->topLevelItemCount(), 5);
        Select(frame->SurveyList, "Neighbour_2G");
        CheckLooksFinished(*frame);
        CheckColumnsFit(frame->SurveyList);
        // The dialog's own buttons share the row of the frame's Refresh.
        for (const QAbstractButton* button : {dialog.BtnSelect, dialog.BtnCancel}) {
            QVERIFY(dialog.rect().contains(button->geometry()));
            QVERIFY(!button->geometry().intersects(frame->BtnRefresh->geometry()));
            QVERIFY(!button->geometry().intersects(frame->GroupBox1->geometry()));
        }
        QVERIFY(!dialog.BtnSelect->geometry().intersects(dialog.BtnCancel->geometry()));
        SaveScreenshot(&dialog, "wps-survey");
        dialog.BtnCancel->click();
    });
    // 2 is the result Cancel returns.
    QCOMPARE(dialog.ShowModalOver(Survey()), 2);
}

// QTEST_MAIN creates the application object and runs the slots; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSiteSurvey)
#include "test_site_survey.moc"
