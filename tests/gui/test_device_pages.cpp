// The device list and password pages against simulated devices on loopback, inside the real wizard.
#include "controls/TPaintPanel.h"
#include "controls/TSortListView.h"
#include "core/GlobalVar.h"
#include "pages/TFrameDevList.h"
#include "pages/TFramePassword.h"
#include "pages/TFrameWlModeSel.h"
#include "platform/MessageBox.h"
#include "tests/gui/support/PageRig.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace {
// Two distinct MACs. Rows() shows them in colon-separated uppercase hex, and the tests compare
// against those literal strings.
const MacAddress kFirstMAC{0x00, 0x0C, 0x43, 0x5A, 0x00, 0x01};
const MacAddress kSecondMAC{0x00, 0x0C, 0x43, 0x5A, 0x00, 0x02};

// Builds simulator options for one device. The password defaults to "admin", which the late-reply
// test types in by hand.
DevSimOptions Device(const char* name, const MacAddress& mac, const char* password = "admin") {
    DevSimOptions options;
    options.Device.Name = name;
    options.Device.MAC = mac;
    options.Device.Password = password;
    return options;
}

// Fetched through FormMain on every call, so each test gets the page of the wizard that currently
// exists.
TFrameDevList* DevList() {
    return FormMain->FrameDevList1;
}
TFramePassword* Password() {
    return FormMain->FramePassword1;
}

// Waits for the search started on entering the page to end.
bool SearchEnds() {
    // qWaitFor processes events while it polls. It gives up after 5000 ms, so a search timer that
    // never stops makes the caller's QVERIFY fail instead of hanging the test.
    return QTest::qWaitFor([] { return !DevList()->TimerSearch->isActive(); }, 5000);
}

// Each row reads as "name MAC", taken from columns 0 and 1 in list order. Order depends on which
// reply came first, so callers that have more than one row sort the result.
QStringList Rows() {
    QStringList rows;
    for (int i = 0; i < DevList()->LvDevList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = DevList()->LvDevList->topLevelItem(i);
        rows << item->text(0) + " " + item->text(1);
    }
    return rows;
}

// Compares the six raw bytes held in g_Var with a MacAddress, element by element.
bool SameMAC(const uint8_t (&a)[6], const MacAddress& b) {
    return std::equal(std::begin(a), std::end(a), b.begin());
}
} // namespace

class TestDevicePages : public QObject {
    Q_OBJECT
private slots:
    void searchListsEachDeviceOnce();
    void listHasGridLinesAndFixedColumns();
    void backKeepsRowsAndSendsNothing();
    void noDevice();
    void testModeGoesOnWithoutDevice();
    void rightPasswordReadsSettings();
    void wrongPasswordStays();
    void lateLoginReplyOpensNothing();
    void emptyPasswordUsesBuiltInKey();

private:
    // Searches, picks the first row and presses Configure.
    static bool PickFirstDevice(CPageRig& rig);
};

// The checks short-circuit. An Enter failure skips the search wait, and an empty list returns
// before topLevelItem(0) could be null.
bool TestDevicePages::PickFirstDevice(CPageRig& rig) {
    if (!rig.Enter(DevList()) || !SearchEnds() || DevList()->LvDevList->topLevelItemCount() == 0)
        return false;
    // Selecting a row is what enables Configure; with nothing picked it stays disabled.
    DevList()->LvDevList->setCurrentItem(DevList()->LvDevList->topLevelItem(0));
    DevList()->BtnCfg->click();
    return rig.WaitForPage(Password());
}

// Three simulators but only two MACs: the duplicate answer of AP-One must collapse into a single
// row.
void TestDevicePages::searchListsEachDeviceOnce() {
    CPageRig rig;
    rig.AddSim(Device("AP-One", kFirstMAC));
    rig.AddSim(Device("AP-One", kFirstMAC)); // the same device answering twice
    rig.AddSim(Device("AP-Two", kSecondMAC));
    QVERIFY(rig.Enter(DevList()));
    // While the search runs, the search panel shows and Refresh is disabled; both flip once the
    // timer stops.
    QVERIFY(!DevList()->PlSearch->isHidden());
    QVERIFY(!DevList()->BtnRefresh->isEnabled());
    QVERIFY(SearchEnds());
    QStringList rows = Rows();
    // Sorted because loopback gives no fixed reply order.
    rows.sort();
    QCOMPARE(rows, (QStringList{"AP-One 00:0C:43:5A:00:01", "AP-Two 00:0C:43:5A:00:02"}));
    QVERIFY(DevList()->PlSearch->isHidden());
    QVERIFY(DevList()->BtnRefresh->isEnabled());
    QVERIFY(!DevList()->BtnCfg->isEnabled()); // nothing picked yet

    // Stale values from an earlier device. The checks after the page change show that picking a
    // device resets them to defaults: DHCP 1 and SSID "wireless".
    g_Var.CurIP.DHCP = 0;
    CopyText(g_Var.NewProfile.SSID, "old");
    // Picked by name, not position, since row order is not fixed.
    for (int i = 0; i < DevList()->LvDevList->topLevelItemCount(); ++i)
        if (DevList()->LvDevList->topLevelItem(i)->text(0) == "AP-Two")
            DevList()->LvDevList->setCurrentItem(DevList()->LvDevList->topLevelItem(i));
    QVERIFY(DevList()->BtnCfg->isEnabled());
    DevList()->BtnCfg->click();
    QVERIFY(rig.WaitForPage(Password()));
    // The global device record takes the MAC and name of the chosen row, not of the first row.
    QVERIFY(SameMAC(g_Var.Device.MAC, kSecondMAC));
    QCOMPARE(TextOf(g_Var.Device.Name), std::string_view("AP-Two"));
    QCOMPARE(g_Var.CurIP.DHCP, 1); // the settings of the previous device are forgotten
    QCOMPARE(TextOf(g_Var.NewProfile.SSID), std::string_view("wireless"));
}

// A report with grid lines: a line closes each column and each row; the MAC column keeps its width beside
// the room left over.
void TestDevicePages::listHasGridLinesAndFixedColumns() {
    CPageRig rig;
    rig.AddSim(Device("AP-One", kFirstMAC));
    QVERIFY(rig.Enter(DevList()));
    QVERIFY(SearchEnds());
    // Shown so the viewport has a real size and can be grabbed.
    FormMain->show();
    TSortListView* list = DevList()->LvDevList;
    // Widths 300 and 168 give the sampled x positions. 299 is the last pixel of column 0, and 467
    // = 300 + 168 - 1 is the last pixel of column 1.
    QCOMPARE(list->columnWidth(0), 300);
    QCOMPARE(list->columnWidth(1), 168);
    const QImage picture = list->viewport()->grab().toImage();
    const QRect row = list->visualItemRect(list->topLevelItem(0));
    const QColor grid = TSortListView::GridLineColor();
    // Two vertical lines sampled at the row's centre, the row's bottom line sampled inside both
    // columns, and column 0's vertical line sampled again near the viewport bottom, below every
    // row.
    const QPoint lines[] = {{299, row.center().y()},
                            {467, row.center().y()},
                            {150, row.bottom()},
                            {400, row.bottom()},
                            {299, picture.height() - 2}};
    for (const QPoint& at : lines)
        QVERIFY2(picture.pixelColor(at) == grid, qPrintable(QString("%1,%2").arg(at.x()).arg(at.y())));
    // One row height below the first row's centre falls between grid lines, so that pixel must not
    // have the grid colour.
    QVERIFY(picture.pixelColor(QPoint(150, row.center().y() + row.height())) != grid); // no line in a cell
}

void TestDevicePages::backKeepsRowsAndSendsNothing() {
    CPageRig rig;
    rig.AddSim(Device("AP-One", kFirstMAC));
    QVERIFY(PickFirstDevice(rig));
    // Discover requests are counted once the password page is open; going back must not raise the
    // count.
    const int discovers = rig.Requests("Discover");
    FormMain->GoBack(0);
    QCOMPARE(FormMain->CurrentPage, static_cast<TFrameBase*>(DevList()));
    // Leaves 100 ms for any search that might start on return to send its request.
    QTest::qWait(100);
    QCOMPARE(rig.Requests("Discover"), discovers);
    QCOMPARE(Rows(), QStringList{"AP-One 00:0C:43:5A:00:01"});
    QVERIFY(!DevList()->TimerSearch->isActive());
}

// With no simulator the search ends with an empty list, Configure disabled and the search panel
// hidden.
void TestDevicePages::noDevice() {
    CPageRig rig;
    QVERIFY(rig.Enter(DevList()));
    QVERIFY(SearchEnds());
    QCOMPARE(DevList()->LvDevList->topLevelItemCount(), 0);
    QVERIFY(!DevList()->BtnCfg->isEnabled());
    QVERIFY(DevList()->PlSearch->isHidden());
}

void TestDevicePages::testModeGoesOnWithoutDevice() {
    // With NonWorking=1 in the settings, Configure is enabled even though no device was found.
    CPageRig rig("[Setting]\nNonWorking=1\n");
    // Seeded so the test can show that Configure without a row leaves the device record untouched.
    CopyText(g_Var.Device.Name, "kept");
    QVERIFY(rig.Enter(DevList()));
    QVERIFY(SearchEnds());
    QVERIFY(DevList()->BtnCfg->isEnabled());
    DevList()->BtnCfg->click();
    QVERIFY(rig.WaitForPage(Password()));
    QCOMPARE(TextOf(g_Var.Device.Name), std::string_view("kept"));
}

void TestDevicePages::rightPasswordReadsSettings() {
    CPageRig rig;
    // The device password differs from the text the page prefills, so only the typed text can log
    // in.
    const DevSim& sim = rig.AddSim(Device("AP-One", kFirstMAC, "s3cret"));
    QVERIFY(PickFirstDevice(rig));
    QCOMPARE(Password()->EdtPassword->text(), QString("vorta")); // the built-in default, entered forward
    QCOMPARE(Password()->LbDefPswd->text(), QString("( default password : vorta )"));
    Password()->EdtPassword->setText("s3cret");
    Password()->BtnLogin->click();
    // Reaching the wireless-mode page means both the login and the configuration read succeeded.
    QVERIFY(rig.WaitForPage(FormMain->FrameWlModeSel1));
    QCOMPARE(g_Var.Password, QString("s3cret"));
    // The global settings must match simulator device 0's configuration, which the wizard read
    // after the login.
    const DeviceConfig& device = sim.Device(0).State().Config;
    QCOMPARE(g_Var.CurIP.IP, device.IP.IP);
    QCOMPARE(g_Var.CurIP.Mask, device.IP.Mask);
    QCOMPARE(g_Var.CurIP.Gateway, device.IP.Gateway);
    QCOMPARE(TextOf(g_Var.CurProfile.SSID), TextOf(device.Profile.SSID));
    QCOMPARE(g_Var.CurProfile.WPSPin, device.Profile.WPSPin);
    // A successful login shows no message box at all.
    QVERIFY(MessageBoxScript::Shown().isEmpty());
}

void TestDevicePages::wrongPasswordStays() {
    CPageRig rig;
    rig.AddSim(Device("AP-One", kFirstMAC, "s3cret"));
    QVERIFY(PickFirstDevice(rig));
    Password()->EdtPassword->setText("guess");
    Password()->BtnLogin->click();
    // A refused login shows exactly one box, and no GetConfig request goes out.
    QCOMPARE(MessageBoxScript::Shown(), QStringList{"Unable to login the deivce."});
    // Gives any queued page change 50 ms to happen before the page is checked.
    QTest::qWait(50);
    QCOMPARE(FormMain->CurrentPage, static_cast<TFrameBase*>(Password()));
    QCOMPARE(rig.Requests("GetConfig"), 0);
}

void TestDevicePages::lateLoginReplyOpensNothing() {
    CPageRig rig;
    DevSimOptions options = Device("AP-One", kFirstMAC);
    // The simulator runs in real time; the wizard's 5 s login wait lasts 0.5 s here.
    options.Behaviour.Faults[CMD_LOGIN] = FaultRule{0, 1, 1500};
    // The login fault's 1500 matches the qWait(1500) below, so the delayed reply is received while
    // the test waits.
    rig.AddSim(options);
    QVERIFY(PickFirstDevice(rig));
    Password()->EdtPassword->setText("admin");
    Password()->BtnLogin->click(); // the 5 s wait runs out first
    QCOMPARE(MessageBoxScript::Shown(), QStringList{"Unable to login the deivce."});
    // The reply that arrives after the wizard gave up must not move to the next page, request the
    // configuration or show a second box.
    QTest::qWait(1500); // the late reply arrives meanwhile
    QCOMPARE(FormMain->CurrentPage, static_cast<TFrameBase*>(Password()));
    QCOMPARE(rig.Requests("GetConfig"), 0);
    QCOMPARE(MessageBoxScript::Shown().size(), 1);
}

void TestDevicePages::emptyPasswordUsesBuiltInKey() {
    CPageRig rig;
    // A device with an empty password. The wizard logs in with the field cleared, which the engine
    // tests pair with the built-in key.
    rig.AddSim(Device("AP-One", kFirstMAC, ""));
    QVERIFY(PickFirstDevice(rig));
    Password()->EdtPassword->clear();
    Password()->BtnLogin->click();
    QVERIFY(rig.WaitForPage(FormMain->FrameWlModeSel1));
}

// QTEST_MAIN creates the application and runs each private slot as a test.
QTEST_MAIN(TestDevicePages)
#include "test_device_pages.moc"
