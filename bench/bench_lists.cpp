// The two big lists against the plain toolkit list with the same rows:
// - site survey: the largest survey one reply can carry (a full datagram of records) filled into the
//   survey page's list, sorted by each column and drawn;
// - device list: devices answering one search in a burst from the simulator on loopback, every one listed
//   by the device list page; the page's fill (copy from the engine, one row per device) and draw timed.
//   bench_lists [devices] [repeats]   defaults 2000 and 7; prints medians in ms and the ratios
// The smoke run in CTest checks that nothing is lost and the sorted orders, never the time.
#include "pages/TFrameDevList.h"
#include "pages/TFrameSiteSurvey.h"
#include "protocol/TFormUDP.h"
#include "protocol/wire/Packet.h"
#include "protocol/wire/Replies.h"
#include "tests/gui/support/PageRig.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {
// What one reply can carry: the payload of the largest datagram, in whole records.
constexpr std::size_t kFullSurvey = (MAX_DATAGRAM_SIZE - HEADER_SIZE) / SURVEY_RECORD_SIZE;
constexpr int kDevicesPerSim = 200;

std::vector<SurveyRecord> FullSurvey() {
    std::vector<SurveyRecord> records(kFullSurvey);
    std::srand(19);
    for (std::size_t n = 0; n < records.size(); ++n) {
        SurveyRecord& r = records[n];
        std::snprintf(r.SSID, sizeof r.SSID, "%s-%04d", n % 3 ? "office" : "Guest", std::rand() % 10000);
        for (uint8_t& b : r.BSSID)
            b = uint8_t(std::rand());
        r.Signal = std::rand() % 101;
        r.Channel = 1 + std::rand() % 13;
        r.Encryption = uint8_t(std::rand() % 5);
        r.Auth = uint8_t(std::rand() % 8);
        r.WPS = n % 4 == 0;
        r.Marked = n == 7;
    }
    return records;
}

// The survey page's list with its fill path, fed without a device.
class CBenchSurvey : public TFrameSurveyBase {
public:
    explicit CBenchSurvey(std::vector<SurveyRecord> records)
        : TFrameSurveyBase(nullptr, false,
                           {QRect(20, 0, 560, 260), "Site Survey", QRect(16, 20, 528, 199),
                            QRect(187, 106, 185, 26), QRect(459, 229, 85, 21)}),
          m_Records(std::move(records)) {}
    void BtnRefreshClick() override {}
    void Fill() { FillList(); }

protected:
    void GetSurveyList(std::vector<SurveyRecord>& list) const override { list = m_Records; }

private:
    std::vector<SurveyRecord> m_Records;
};

double Ms(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Fill, then a sort by each sortable column (header clicks) with a draw after each: worst step and total.
struct Steps {
    double Fill = 0;
    double WorstSort = 0;
    double Total = 0;
};

bool g_Right = true;
void Check(bool right, const char* what) {
    if (!right) {
        std::printf("WRONG: %s\n", what);
        g_Right = false;
    }
}

Steps SurveyPage(const std::vector<SurveyRecord>& records) {
    CBenchSurvey page(records);
    page.resize(600, 323);
    page.InitPage();
    page.show();
    CSurveyListView* list = page.SurveyList;
    Steps steps;
    steps.Fill = Ms([&] {
        page.Fill();
        list->grab();
    });
    for (int column = kSurveyColSSID; column < kSurveyColumns; ++column) {
        const double ms = Ms([&] {
            emit list->header()->sectionClicked(column);
            list->grab();
        });
        steps.WorstSort = std::max(steps.WorstSort, ms);
        steps.Total += ms;
        if (column == kSurveyColChannel) {
            // The direction is whatever the clicks before left it at.
            const int sign = list->Increase() ? 1 : -1;
            bool sorted = true;
            for (int row = 1; row < list->topLevelItemCount(); ++row)
                sorted &= sign * static_cast<CSurveyItem*>(list->topLevelItem(row - 1))->AP.Channel <=
                          sign * static_cast<CSurveyItem*>(list->topLevelItem(row))->AP.Channel;
            Check(sorted, "survey list not sorted by channel");
        }
    }
    steps.Total += steps.Fill;
    Check(list->topLevelItemCount() == int(records.size()), "survey rows lost");
    return steps;
}

// The floor: the same texts in a plain QTreeWidget, sorted by the toolkit.
Steps PlainSurvey(const std::vector<SurveyRecord>& records) {
    QTreeWidget list;
    list.setGeometry(0, 0, 528, 199);
    list.setColumnCount(kSurveyColumns);
    list.setRootIsDecorated(false);
    list.setUniformRowHeights(true);
    list.show();
    Steps steps;
    steps.Fill = Ms([&] {
        QList<QTreeWidgetItem*> rows;
        for (const SurveyRecord& r : records) {
            auto* row = new QTreeWidgetItem;
            row->setText(kSurveyColSSID, QString::fromUtf8(r.SSID));
            row->setText(kSurveyColChannel, QString::number(r.Channel));
            row->setText(kSurveyColSignal, QString::asprintf("%d%%", r.Signal));
            row->setText(kSurveyColEncryption, SurveyEncryptionText(r.Encryption));
            row->setText(kSurveyColAuth, SurveyAuthText(r.Auth, false));
            row->setText(kSurveyColBSSID,
                         QString::asprintf("%02X:%02X:%02X:%02X:%02X:%02X", r.BSSID[0], r.BSSID[1],
                                           r.BSSID[2], r.BSSID[3], r.BSSID[4], r.BSSID[5]));
            rows.append(row);
        }
        list.addTopLevelItems(rows);
        list.sortItems(kSurveyColSignal, Qt::DescendingOrder);
        list.grab();
    });
    for (int column = kSurveyColSSID; column < kSurveyColumns; ++column) {
        const double ms = Ms([&] {
            list.sortItems(column, Qt::AscendingOrder);
            list.grab();
        });
        steps.WorstSort = std::max(steps.WorstSort, ms);
        steps.Total += ms;
    }
    steps.Total += steps.Fill;
    return steps;
}

// The device list page filling itself from the engine, as when its search ends.
double DevicePageFill() {
    TFrameDevList* page = FormMain->FrameDevList1;
    page->LvDevList->clear();
    return Ms([&] {
        page->TimerSearchTimer();
        page->LvDevList->grab();
    });
}

double PlainDeviceFill(const std::vector<DeviceRecord>& devices) {
    QTreeWidget list;
    list.setGeometry(0, 0, 528, 166);
    list.setColumnCount(2);
    list.setRootIsDecorated(false);
    list.setUniformRowHeights(true);
    list.show();
    return Ms([&] {
        for (const DeviceRecord& d : devices) {
            auto* row = new QTreeWidgetItem;
            row->setText(0, QString::fromUtf8(d.Name));
            row->setText(1, QString::asprintf("%02X:%02X:%02X:%02X:%02X:%02X", d.MAC[0], d.MAC[1], d.MAC[2],
                                              d.MAC[3], d.MAC[4], d.MAC[5]));
            list.addTopLevelItem(row);
        }
        list.grab();
    });
}

void Report(const char* what, double page, double plain) {
    std::printf("  %-34s %8.2f ms, plain QTreeWidget %8.2f ms, ratio %.2f\n", what, page, plain,
                plain > 0 ? page / plain : 0.0);
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int deviceCount = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;

    // The survey page's fill asks the engine, so the rig (and its engine) comes first.
    CPageRig rig;
    const std::vector<SurveyRecord> survey = FullSurvey();
    std::vector<double> fill, worst, total, plainFill, plainWorst, plainTotal;
    for (int n = 0; n < repeats; ++n) {
        const Steps page = SurveyPage(survey);
        const Steps plain = PlainSurvey(survey);
        fill.push_back(page.Fill);
        worst.push_back(page.WorstSort);
        total.push_back(page.Total);
        plainFill.push_back(plain.Fill);
        plainWorst.push_back(plain.WorstSort);
        plainTotal.push_back(plain.Total);
    }
    std::printf("site survey, %zu access points (one full reply), medians of %d:\n", survey.size(), repeats);
    Report("fill, sort and draw", Median(fill), Median(plainFill));
    Report("slowest sort by a column and draw", Median(worst), Median(plainWorst));
    Report("fill and all six sorts", Median(total), Median(plainTotal));

    // A simulator numbers its devices in the last MAC byte, so each one gives at most 200.
    for (int first = 0; first < deviceCount; first += kDevicesPerSim) {
        DevSimOptions sim;
        sim.Count = std::min(kDevicesPerSim, deviceCount - first);
        sim.Device.MAC = {0x00, 0x0C, 0x43, 0x5C, uint8_t(first / kDevicesPerSim), 0x01};
        rig.AddSim(sim);
    }
    TFrameDevList* page = FormMain->FrameDevList1;
    rig.Enter(page);
    Check(QTest::qWaitFor([page] { return page->BtnRefresh->isEnabled(); }, 30000), "the search never ended");
    std::vector<DeviceRecord> devices;
    FormUDP->GetDevList(devices);
    Check(int(devices.size()) == deviceCount, "devices lost by the engine");
    Check(page->LvDevList->topLevelItemCount() == deviceCount, "devices not listed");
    std::vector<double> pageFill, plainDevices;
    for (int n = 0; n < repeats; ++n) {
        pageFill.push_back(DevicePageFill());
        plainDevices.push_back(PlainDeviceFill(devices));
    }
    Check(page->LvDevList->topLevelItemCount() == deviceCount, "devices not listed on a second fill");
    std::printf("device list, %d devices answering one search: %zu heard, %d listed; medians of %d:\n",
                deviceCount, devices.size(), page->LvDevList->topLevelItemCount(), repeats);
    Report("fill and draw", Median(pageFill), Median(plainDevices));
    std::printf("%s\n", g_Right ? "results right" : "RESULTS WRONG");
    return g_Right ? 0 : 1;
}
