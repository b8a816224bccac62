// "Why is my device not listed?" on the device list: offered only after a search that found nothing, and
// showing the network doctor's findings about that search, with texts from the settings file.
#include "controls/TSortListView.h"
#include "pages/TFormNetDoctor.h"
#include "pages/TFrameDevList.h"
#include "tests/gui/support/PageLook.h"
#include "tests/gui/support/PageRig.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <QtTest>

namespace {
TFrameDevList* DevList() {
    return FormMain->FrameDevList1;
}

bool SearchEnds() {
    return QTest::qWaitFor([] { return !DevList()->TimerSearch->isActive(); }, 5000);
}

struct ShownRow {
    QString Text;
    bool Bold = false;
};

// Clicks the link and reads the dialog it opens; the dialog is closed with its OK button.
std::vector<ShownRow> OpenFindings(const QString& screenshot = {}) {
    std::vector<ShownRow> rows;
    QTimer::singleShot(0, [&rows, screenshot] {
        auto* dialog = qobject_cast<TFormNetDoctor*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        CheckLooksFinished(*dialog);
        if (!screenshot.isEmpty())
            SaveScreenshot(dialog, screenshot);
        for (int n = 0; n < dialog->LvFindings->count(); ++n)
            rows.push_back({dialog->LvFindings->item(n)->text(), dialog->LvFindings->item(n)->font().bold()});
        dialog->BtnClose->click();
    });
    DevList()->BtnWhyNotListed->click();
    return rows;
}

const ShownRow* Row(const std::vector<ShownRow>& rows, const QString& text) {
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const ShownRow& row) { return row.Text.startsWith(text); });
    return it == rows.end() ? nullptr : &*it;
}
} // namespace

class TestDoctorLink : public QObject {
    Q_OBJECT
private slots:
    void offeredOnlyWhenNothingFound();
    void findingsOfTheSearch();
    void textsFromSettingsFile();
};

void TestDoctorLink::offeredOnlyWhenNothingFound() {
    CPageRig rig;
    QVERIFY(rig.Enter(DevList()));
    QVERIFY(DevList()->BtnWhyNotListed->isHidden()); // not while searching
    QVERIFY(SearchEnds());
    QVERIFY(!DevList()->BtnWhyNotListed->isHidden());
    FormMain->show();
    CheckLooksFinished(*DevList());
    SaveScreenshot(FormMain, "devlist-why-not-listed");

    rig.AddSim();
    DevList()->BtnRefresh->click();
    QVERIFY(DevList()->BtnWhyNotListed->isHidden());
    QVERIFY(SearchEnds());
    QCOMPARE(DevList()->LvDevList->topLevelItemCount(), 1);
    QVERIFY(DevList()->BtnWhyNotListed->isHidden());
}

// The rig's engine searches on loopback only, where nothing answers.
void TestDoctorLink::findingsOfTheSearch() {
    CPageRig rig;
    QVERIFY(rig.Enter(DevList()));
    QVERIFY(SearchEnds());
    FormMain->show();
    const std::vector<ShownRow> rows = OpenFindings("net-doctor");
    QVERIFY(!rows.empty());
    const ShownRow* used = Row(rows, "lo: used for the search (address 127.0.0.1");
    const ShownRow* silent = Row(rows, "lo: the search went out from 127.0.0.1.");
    const ShownRow* nothing = Row(rows, "lo: nothing came back.");
    QVERIFY(used && silent && nothing);
    QVERIFY(!used->Bold);
    QVERIFY(nothing->Bold); // a finding that needs the user is set off
    QCOMPARE(rows.back().Text, QString("No device found."));
}

void TestDoctorLink::textsFromSettingsFile() {
    CPageRig rig("[TFrameDevList]\nBtnWhyNotListed=Device missing?\n"
                 "[Message]\nDR_NothingBack=Nothing heard on %1.\nDR_NoDevice=Not a single device.\n");
    QVERIFY(rig.Enter(DevList()));
    QVERIFY(SearchEnds());
    QCOMPARE(DevList()->BtnWhyNotListed->text(), QString("Device missing?"));
    const std::vector<ShownRow> rows = OpenFindings();
    QVERIFY(Row(rows, "Nothing heard on lo."));
    QVERIFY(!rows.empty());
    QCOMPARE(rows.back().Text, QString("Not a single device."));
}

QTEST_MAIN(TestDoctorLink)
#include "test_doctor_link.moc"
