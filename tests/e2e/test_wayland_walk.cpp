// The program as a native Wayland client: under a headless weston, in demo mode against the simulator on
// loopback, it walks from the launcher through the licence to the device list and saves a picture of it.
// Everything runs in a network namespace of its own (made with a user namespace, so no root is needed), so
// the demo ports meet nothing else on this machine. Skipped where weston, Qt's Wayland plugin or namespaces
// are missing.
//
// The same executable is the driver: started with "--drive" it runs the program's own entry.
#include "app/AppEntry.h"
#include "controls/TSortListView.h"
#include "controls/TTrifaceBtn.h"
#include "launcher/TFormAutorun.h"
#include "pages/FrameBase.h"
#include "pages/TFrameDevList.h"
#include "pages/TFrameLicense.h"
#include "pages/TFrameTutorial.h"
#include "pages/TFrameTutorial2.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <cstdio>
#include <cstring>

namespace {
void Click(const char* name) {
    if (auto* button = FormMain->CurrentPage->findChild<QAbstractButton*>(name);
        button && button->isEnabled())
        button->click();
}

// One look at the wizard from a timer inside its modal loop. Returns true when the walk is over.
bool DriveStep(const QString& picture) {
    if (!FormMain || !FormMain->isVisible()) { // the wizard is built when first opened
        QTimer::singleShot(0, [] { FormAutorun->BtnSetupWizard->click(); });
        return false;
    }
    TFrameBase* page = FormMain->CurrentPage;
    if (page == FormMain->FrameLicense1) {
        page->findChild<QCheckBox*>("ChkAccept")->setChecked(true);
        Click("BtnNext");
    } else if (page == FormMain->FrameTutorial1 || page == FormMain->FrameTutorial21) {
        Click("BtnNext");
    } else if (page == FormMain->FrameDevList1 &&
               FormMain->FrameDevList1->LvDevList->topLevelItemCount() > 0) {
        const QTreeWidgetItem* row = FormMain->FrameDevList1->LvDevList->topLevelItem(0);
        std::printf("platform %s\ndevice %s\n", qPrintable(QGuiApplication::platformName()),
                    qPrintable(row->text(0)));
        std::printf("picture %s\n", FormMain->grab().save(picture) ? "saved" : "failed");
        std::fflush(stdout);
        FormMain->done(1); // the launcher closes and the program ends
        return true;
    }
    return false;
}

int Drive(char** argv) {
    const QString picture = QString::fromLocal8Bit(argv[2]);
    char demo[] = "--demo";
    char* args[] = {argv[0], demo, nullptr};
    return AppMain(2, args, [picture] {
        auto* timer = new QTimer(FormAutorun);
        QObject::connect(timer, &QTimer::timeout, [timer, picture] {
            if (DriveStep(picture))
                timer->stop();
        });
        timer->start(50);
        QTimer::singleShot(60000, [] {
            std::printf("gave up\n");
            FormMain->done(1);
        });
    });
}

bool CanMakeNamespaces() {
    QProcess probe;
    probe.start("unshare", {"-r", "-n", "true"});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

QString WaylandPlugin() {
    const QString plugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqwayland-generic.so";
    return QFile::exists(plugin) ? plugin : QString();
}
} // namespace

class TestWaylandWalk : public QObject {
    Q_OBJECT
private slots:
    void walksToDeviceList();
};

void TestWaylandWalk::walksToDeviceList() {
    if (QStandardPaths::findExecutable("weston").isEmpty() || WaylandPlugin().isEmpty())
        QSKIP("weston or Qt's Wayland plugin is not installed (scripts/bootstrap installs them)");
    if (!CanMakeNamespaces())
        QSKIP("no network namespace can be made here");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The program finds its settings, licence and documents beside itself, as the demo does.
    const QString program = folder.filePath("apwizard");
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    const QString demo = QStringLiteral(APWIZ_SCRIPTS_DIR "/../demo/");
    QVERIFY(QFile::copy(demo + "apwizard.ini", folder.filePath("apwizard.ini")));
    QVERIFY(QFile::copy(demo + "License.rtf", folder.filePath("License.rtf")));
    QDir().mkpath(folder.filePath("runtime"));
    QFile::setPermissions(folder.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString picture = QDir::current().filePath("wayland-device-list.png");
    QFile::remove(picture);

    // weston's headless back end, the simulator as the demo starts it, then the program; all inside the
    // namespace, all ended with it.
    const QString script = R"(set -e
ip link set lo up
export XDG_RUNTIME_DIR="$1/runtime"
weston --backend=headless-backend.so --socket=apwiz-wl --idle-time=0 >"$1/weston.log" 2>&1 &
weston=$!
"$2" --iface lo --name VNX-318RB --mac 00:0C:43:31:8B:01 --password vorta --ssid VNX-318RB >"$1/devsim.log" 2>&1 &
sim=$!
trap 'kill $sim $weston 2>/dev/null || true' EXIT
for i in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/apwiz-wl" ] && break; sleep 0.1; done
WAYLAND_DISPLAY=apwiz-wl QT_QPA_PLATFORM=wayland "$1/apwizard" --drive "$3"
)";
    QProcess walk;
    walk.setProcessChannelMode(QProcess::MergedChannels);
    walk.start("unshare",
               {"-r", "-n", "sh", "-c", script, "sh", folder.path(), APWIZ_DEVSIM_PROGRAM, picture});
    QVERIFY(walk.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(walk.readAll());
    QVERIFY2(walk.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains("platform wayland\n"), qPrintable(output));
    QVERIFY2(output.contains("device VNX-318RB\n"), qPrintable(output));
    QVERIFY2(output.contains("picture saved\n"), qPrintable(output));
    const QImage shot(picture);
    QCOMPARE(shot.size(), QSize(600, 450));
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--drive") == 0)
        return Drive(argv);
    QCoreApplication app(argc, argv);
    TestWaylandWalk test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_wayland_walk.moc"
