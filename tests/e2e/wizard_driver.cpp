// The whole program, started through its own entry, driven by clicking its widgets from the launcher to the
// device mode page. Run inside the host namespace by test_wizard_netns; prints what it reached and exits 0
// only when the mode page was shown after a real login.
#include "app/AppEntry.h"
#include "launcher/TFormAutorun.h"
#include "pages/FrameBase.h"
#include "platform/MessageBox.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

namespace {
bool g_Reached = false;

template <class T> T* Control(const char* name) {
    return FormMain && FormMain->CurrentPage ? FormMain->CurrentPage->findChild<T*>(name) : nullptr;
}

void Click(const char* name) {
    if (auto* button = Control<QAbstractButton>(name); button && button->isEnabled())
        button->click();
}

// One look at the wizard: act on the page shown. Returns true when the drive is over.
bool Step(const QString& password) {
    static bool launched = false;
    if (!launched) {
        launched = true;
        // The launcher runs the wizard modally: click from outside this step, so steps go on inside it.
        QTimer::singleShot(0, [] { FormAutorun->findChild<QAbstractButton*>("BtnSetupWizard")->click(); });
        return false;
    }
    const QString page = FormMain->CurrentPage ? FormMain->CurrentPage->objectName() : QString();
    std::printf("page %s\n", qPrintable(page));
    std::fflush(stdout);
    if (page == "FrameLicense1") {
        Control<QCheckBox>("ChkAccept")->setChecked(true);
        Click("BtnNext");
    } else if (page == "FrameTutorial1" || page == "FrameTutorial21") {
        Click("BtnNext");
    } else if (page == "FrameDevList1") {
        auto* list = Control<QTreeWidget>("LvDevList");
        if (list->topLevelItemCount() > 0) {
            list->setCurrentItem(list->topLevelItem(0));
            std::printf("device %s %s\n", qPrintable(list->topLevelItem(0)->text(0)),
                        qPrintable(list->topLevelItem(0)->text(1)));
            Click("BtnCfg");
        }
    } else if (page == "FramePassword1") {
        Control<QLineEdit>("EdtPassword")->setText(password);
        Click("BtnLogin");
    } else if (page == "FrameWlModeSel1") {
        g_Reached = true;
        FormMain->done(1); // the launcher closes and the program ends
        return true;
    }
    return false;
}
} // namespace

int main(int argc, char** argv) {
    const QString password = QString::fromLocal8Bit(std::getenv("APWIZ_E2E_PASSWORD"));
    QElapsedTimer clock;
    bool busy = false;
    MessageBoxScript::Enable(); // a failed login is reported on stdout, not in a box nobody answers
    AppMain(argc, argv, [&] {
        clock.start();
        auto* timer = new QTimer(FormAutorun);
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            if (clock.elapsed() > 60000) {
                std::printf("gave up\n");
                timer->stop();
                FormMain->done(1);
                return;
            }
            if (busy) // a click is still running its own modal loop (the login's progress window)
                return;
            busy = true;
            const bool over = Step(password);
            busy = false;
            if (over && g_Reached)
                timer->stop();
        });
        timer->start(200);
    });
    for (const QString& text : MessageBoxScript::Shown())
        std::printf("message %s\n", qPrintable(text));
    std::printf(g_Reached ? "reached the mode page\n" : "did not reach the mode page\n");
    return g_Reached ? 0 : 1;
}
