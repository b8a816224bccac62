// The whole program, started through its own entry, driven by clicking its widgets. Without a route it goes
// from the launcher to the device mode page; with APWIZ_E2E_ROUTE ("key=value;..." choices, see Route) it
// goes on to the success page. Run inside the host namespace by the e2e tests; prints each page and what it
// reached, and exits 0 only when the goal was shown after a real login.
#include "app/AppEntry.h"
#include "controls/TFrameIPEditRect.h"
#include "launcher/TFormAutorun.h"
#include "pages/FrameBase.h"
#include "pages/TFrameWlProfile.h"
#include "platform/MessageBox.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

namespace {
bool g_Reached = false;

// The user's choices: mode (ap, client), setup (dhcp, static, wireless), ip/mask/gateway, method (manual,
// wps), ssid, security (0 none, 1 WEP, 2 WPA-PSK), wep (0 64-bit, 1 128-bit), key, wps (pbc, pin), pin,
// survey (an SSID to pick, or "manual"), wrongpw (a password typed first).
using Route = QMap<QString, QString>;

Route ReadRoute() {
    Route route;
    const QString text = QString::fromLocal8Bit(std::getenv("APWIZ_E2E_ROUTE"));
    for (const QString& pair : text.split(';', Qt::SkipEmptyParts))
        route.insert(pair.section('=', 0, 0), pair.section('=', 1));
    return route;
}

template <class T> T* Control(const char* name) {
    return FormMain && FormMain->CurrentPage ? FormMain->CurrentPage->findChild<T*>(name) : nullptr;
}

void Click(const char* name) {
    if (auto* button = Control<QAbstractButton>(name); button && button->isEnabled())
        button->click();
}

// Clicked as a user would: some pages act on the click, not on the checked state.
void Check(const char* name) {
    if (auto* button = Control<QRadioButton>(name))
        button->click();
}

void Type(const char* name, const QString& text) {
    if (auto* edit = Control<QLineEdit>(name))
        edit->setText(text);
}

void Choose(const char* name, const QString& index) {
    if (auto* box = Control<QComboBox>(name); box && !index.isEmpty())
        box->setCurrentIndex(index.toInt());
}

void TypeAddress(const char* name, const QString& text) {
    if (auto* edit = Control<TFrameIPEditRect>(name); edit && !text.isEmpty())
        edit->SetText(text);
}

// One step on a sub-page of the wireless profile, then Next.
void ProfileStep(const Route& route) {
    const TFrameBase* sub = FormMain->FrameWlProfile1->CurrentSubPage();
    const QString name = sub ? sub->objectName() : QString();
    std::printf("sub-page %s\n", qPrintable(name));
    if (name == "FrameWlProfSSID1") {
        Type("EdtSSID", route.value("ssid"));
    } else if (name == "FrameWlProfSecurity1") {
        Choose("CmbSecurity", route.value("security"));
    } else if (name == "FrameWlProfWEP1") {
        Choose("CmbWEP", route.value("wep"));
        Type("EdtKey1", route.value("key"));
    } else if (name == "FrameWlProfPSK1") {
        Type("EdtPassphrase", route.value("key"));
    }
    Click("BtnNext");
}

// Picks the access point named in the route from the survey list; false while it is not listed yet.
bool PickSurveyed(const QString& ssid) {
    auto* list = Control<QTreeWidget>("SurveyList");
    for (int n = 0; list && n < list->topLevelItemCount(); ++n)
        for (int column = 0; column < list->columnCount(); ++column)
            if (list->topLevelItem(n)->text(column) == ssid) {
                list->setCurrentItem(list->topLevelItem(n));
                return true;
            }
    return false;
}

// Acts on a device page after the mode page. Returns true when the drive is over.
bool RouteStep(const QString& page, const Route& route) {
    if (page == "FrameWlModeSel1") {
        Check(route.value("mode") == "client" ? "RBtnWirelessBridge" : "RBtnAPMode");
    } else if (page == "FrameSetupMethod1") {
        const QString setup = route.value("setup");
        Check(setup == "static" ? "RBtnSetIP" : setup == "wireless" ? "RBtnSetWireless" : "RBtnSetIPDHCP");
    } else if (page == "FrameDevIPCfg1") {
        Check("RBtnStatic");
        TypeAddress("IPEditIP", route.value("ip"));
        TypeAddress("IPEditMask", route.value("mask"));
        TypeAddress("IPEditGateway", route.value("gateway"));
    } else if (page == "FrameSetWlMethod1") {
        Check(route.value("method") == "wps" ? "RBtnWPS" : "RBtnManual");
    } else if (page == "FrameWlProfile1") {
        ProfileStep(route);
        return false;
    } else if (page == "FrameWPSMethod1") {
        Check(route.value("wps") == "pin" ? "RBtnPIN" : "RBtnPBC");
        Type("EdtPIN", route.value("pin"));
    } else if (page == "FrameSiteSurvey1") {
        if (route.value("survey") == "manual") {
            Click("BtnManual");
            return false;
        }
        if (!PickSurveyed(route.value("survey")))
            return false;
    } else if (page == "FrameSuccess1") {
        g_Reached = true;
        FormMain->done(1);
        return true;
    }
    Click("BtnNext");
    return false;
}

// One look at the wizard: act on the page shown. Returns true when the drive is over.
bool Step(const QString& password, const Route& route) {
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
        static bool wrongTried = false;
        const bool wrongFirst = route.contains("wrongpw") && !wrongTried;
        wrongTried = true;
        Control<QLineEdit>("EdtPassword")->setText(wrongFirst ? route.value("wrongpw") : password);
        Click("BtnLogin");
    } else if (!route.isEmpty()) {
        return RouteStep(page, route);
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
    const Route route = ReadRoute();
    const char* goal = route.isEmpty() ? "the mode page" : "the success page";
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
            const bool over = Step(password, route);
            busy = false;
            if (over && g_Reached)
                timer->stop();
        });
        timer->start(200);
    });
    for (const QString& text : MessageBoxScript::Shown())
        std::printf("message %s\n", qPrintable(text));
    std::printf(g_Reached ? "reached %s\n" : "did not reach %s\n", goal);
    return g_Reached ? 0 : 1;
}
