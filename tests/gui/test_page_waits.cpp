// The waits every device page asks for, as designed (before time is compressed): the time-outs of its
// requests, the pauses that let the device settle, its own timers and give-up times, and the progress
// window's tick and give-up. Each page is driven against a simulated device; the table holds the figures the
// page must use, so a changed wait fails here.
#include "pages/FormProgress.h"
#include "platform/TimerFactory.h"
#include "protocol/TFormUDP.h"
#include "tests/gui/support/PageScenarios.h"

#include <QProgressBar>
#include <QtTest>

namespace {
const char* const kRequestNames[] = {"WAIT_NONE",
                                     "WAIT_DISCOVER",
                                     "WAIT_LOGIN",
                                     "WAIT_LOGOUT",
                                     "WAIT_IP_SETTING",
                                     "WAIT_WL_SETTING",
                                     "WAIT_GET_CONFIG",
                                     "WAIT_WPS_PBC",
                                     "WAIT_WPS_PIN",
                                     "WAIT_SITE_SURVEY",
                                     "WAIT_SET_MODE",
                                     "WAIT_WL_STATION_SETTING",
                                     "WAIT_STATION_GET_CONFIG"};

// Every wait asked for while it lives, in order: "WAIT_LOGIN 5000" for the engine's wait for a reply (named
// by the request code it awaits), "wait 3000" for a pause that keeps messages flowing, "TimerSearch 10000"
// for a page's own timer.
class CWaitRecorder {
public:
    CWaitRecorder() {
        CTimerFactory::SetRecorderForTests([this](const CTimerRequest& request) { Note(request); });
    }
    ~CWaitRecorder() { CTimerFactory::SetRecorderForTests({}); }

    // Without the progress window's ticks, which every exchange has alike.
    QStringList PageWaits() const {
        QStringList waits = Waits;
        waits.removeIf([](const QString& wait) { return wait.startsWith("TimerProc "); });
        return waits;
    }

    QStringList Waits;

private:
    void Note(const CTimerRequest& request) {
        if (request.How == CTimerRequest::Use::Created)
            return;
        Waits << QString("%1 %2").arg(Who(request)).arg(request.Ms);
    }

    static QString Who(const CTimerRequest& request) {
        if (!request.Timer)
            return "wait";
        if (FormUDP && request.Timer->parent() == FormUDP) {
            const int code = FormUDP->WaitCmd();
            return code >= 0 && code < int(std::size(kRequestNames)) ? kRequestNames[code] : "WAIT_?";
        }
        return request.Timer->objectName();
    }
};
} // namespace

class TestPageWaits : public QObject {
    Q_OBJECT
private slots:
    void pageWaits_data();
    void pageWaits();
    void progressWindowTicksAndGivesUp();
    void recorderSeesEveryKindOfWait();
};

void TestPageWaits::pageWaits_data() {
    QTest::addColumn<QStringList>("waits");
    const QString getConfig = "WAIT_GET_CONFIG 15000";
    const QString login = "WAIT_LOGIN 5000";
    const QString settle = "wait 3000";
    const QString wpsRun = "TimerTimerout 180000";
    // Search: the engine's 4 s for replies, the page's 10 s at the latest.
    QTest::newRow("device list: search") << QStringList{"WAIT_DISCOVER 4000", "TimerSearch 10000"};
    QTest::newRow("password: login") << QStringList{login, getConfig};
    // A refused or silent login is not tried again.
    QTest::newRow("password: refused") << QStringList{login};
    QTest::newRow("password: late login reply") << QStringList{login};
    QTest::newRow("wireless mode: forward entry") << QStringList{"WAIT_GET_CONFIG 3000"};
    // The pause comes after the configuration read here.
    QTest::newRow("wireless mode: change") << QStringList{"WAIT_SET_MODE 28000", getConfig, settle};
    // One new login, without a logout first.
    QTest::newRow("wireless mode: change, reply lost")
        << QStringList{"WAIT_SET_MODE 28000", login, "WAIT_SET_MODE 28000", getConfig, settle};
    QTest::newRow("setup method: DHCP") << QStringList{"WAIT_IP_SETTING 32000", settle, getConfig};
    QTest::newRow("IP configuration: static address")
        << QStringList{"WAIT_IP_SETTING 32000", settle, getConfig};
    // The logout before the new login awaits no answer: it arms nothing.
    QTest::newRow("IP configuration: reply lost")
        << QStringList{"WAIT_IP_SETTING 32000", login, "WAIT_IP_SETTING 32000", settle, getConfig};
    QTest::newRow("profile confirmation: access point")
        << QStringList{"WAIT_WL_SETTING 32000", settle, getConfig};
    QTest::newRow("profile confirmation: AP Client")
        << QStringList{"WAIT_WL_STATION_SETTING 32000", settle, getConfig};
    QTest::newRow("WPS: AP Client entry reads its PIN") << QStringList{"WAIT_STATION_GET_CONFIG 3000"};
    // Accepted, the device runs WPS under the page's 3-minute limit; "Configured" is read back 10 s later.
    QTest::newRow("WPS: push button, configured")
        << QStringList{"WAIT_WPS_PBC 10000", wpsRun, "wait 10000", getConfig};
    // "Idle" up to 100 s after "Start WSC Process" is read back 25 s later; later than that it fails.
    QTest::newRow("WPS: PIN, idle 100 s after the start")
        << QStringList{"WAIT_WPS_PIN 10000", wpsRun, "wait 25000", getConfig};
    QTest::newRow("WPS: idle over 100 s after the start") << QStringList{"WAIT_WPS_PBC 10000", wpsRun};
    QTest::newRow("WPS: AP Client PIN, configured") << QStringList{"WAIT_WPS_PIN 10000", wpsRun};
    QTest::newRow("WPS: no end reported") << QStringList{"WAIT_WPS_PBC 10000", wpsRun};
    QTest::newRow("site survey: logged in") << QStringList{"WAIT_SITE_SURVEY 7000"};
    QTest::newRow("site survey: logs in first") << QStringList{login, "WAIT_SITE_SURVEY 7000"};
    QTest::newRow("WPS access-point list: survey") << QStringList{"WAIT_SITE_SURVEY 7000"};
}

void TestPageWaits::pageWaits() {
    QFETCH(QStringList, waits);
    const CPageScenario* scenario = FindPageScenario(QTest::currentDataTag());
    QVERIFY(scenario);
    CPageRig rig;
    QVERIFY(ReachScenario(rig, *scenario));
    CWaitRecorder recorder;
    QVERIFY(scenario->Act(rig));
    QCOMPARE(recorder.PageWaits(), waits);
}

// The window ticks every 200 ms and gives up 1500 ticks (300 s) after the page's work started.
void TestPageWaits::progressWindowTicksAndGivesUp() {
    CTimerFactory::SetScaleForTests(0.001);
    CWaitRecorder recorder;
    TFormProgress form;
    form.OnProc = [] {}; // the page never answers
    QCOMPARE(form.Execute(nullptr), 2);
    CTimerFactory::SetScaleForTests(1.0);
    // Armed when shown, and again once the work has started.
    QCOMPARE(recorder.Waits, (QStringList{"TimerProc 200", "TimerProc 200"}));
    const int ticksAfterStart = form.TimerTag() - 1;
    QCOMPARE(ticksAfterStart * 200, 300000);
    QCOMPARE(form.ProgressBar1->value(), 1); // 1501 steps of a bar that wraps every 100
}

// The recorder hears the designed figure of a timer created, a timer armed and a bare wait, whatever the
// scale, and nothing once it is taken away.
void TestPageWaits::recorderSeesEveryKindOfWait() {
    CTimerFactory::SetScaleForTests(0.5);
    QObject owner;
    QStringList heard;
    CTimerFactory::SetRecorderForTests([&](const CTimerRequest& request) {
        const char* how = request.How == CTimerRequest::Use::Created   ? "created"
                          : request.How == CTimerRequest::Use::Started ? "started"
                                                                       : "waited";
        const bool owned = request.Timer && request.Timer->parent() == &owner;
        heard << QString("%1 %2%3").arg(how).arg(request.Ms).arg(owned ? " by owner" : "");
    });
    QTimer* timer = CTimerFactory::Create(&owner, 3000, true);
    const int createdInterval = timer->interval();
    CTimerFactory::Start(timer, 700);
    const int startedInterval = timer->interval();
    const int waitInterval = CTimerFactory::Interval(25000);
    CTimerFactory::SetRecorderForTests({});
    CTimerFactory::Start(timer, 100);
    CTimerFactory::SetScaleForTests(1.0);
    QCOMPARE(heard, (QStringList{"created 3000 by owner", "started 700 by owner", "waited 25000"}));
    QCOMPARE(createdInterval, 1500);
    QCOMPARE(startedInterval, 350);
    QCOMPARE(waitInterval, 12500);
}

QTEST_MAIN(TestPageWaits)
#include "test_page_waits.moc"
