// The whole program, started through its own entry, driven by clicking its widgets. Without a route it goes
// from the launcher to the device mode page; with APWIZ_E2E_ROUTE ("key=value;..." choices, see Route) it
// goes on to the success page, or ends through the exit question. Run inside the host namespace by the e2e
// tests; prints each page, every message shown, entries a page lost, and what it reached; exits 0 only when
// the goal was reached after a real login. APWIZ_E2E_TIME_SCALE compresses the program's waits.
#include "app/AppEntry.h"
#include "controls/TFrameIPEditRect.h"
#include "launcher/TFormAutorun.h"
#include "pages/FrameBase.h"
#include "pages/TFormWPSSurvey.h"
#include "pages/TFrameWlProfile.h"
#include "platform/MessageBox.h"
#include "platform/TimerFactory.h"
#include "protocol/TFormUDP.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

namespace {
// The user's choices: mode (ap, client), setup (dhcp, static), ip/mask/gateway, method (manual, wps), ssid,
// wlmode (the wireless mode's place in its list), security (0 none, 1 WEP, 2 WPA-PSK), wep (0 64-bit,
// 1 128-bit), key, auth (the WEP authentication's place in its list), wps (pbc, pin), pin, survey (an SSID
// to pick and connect to, "manual", or "wps"), select (the SSID to pick in the WPS access-point dialog),
// wrongpw (a password typed first), back (PAGE:N: on first reaching PAGE go back N pages, then on again),
// exit (PAGE: there answer the exit question No by Exit and by Escape, then Yes).
using Route = QMap<QString, QString>;

Route ReadRoute() {
    Route route;
    const QString text = QString::fromLocal8Bit(std::getenv("APWIZ_E2E_ROUTE"));
    for (const QString& pair : text.split(';', Qt::SkipEmptyParts))
        route.insert(pair.section('=', 0, 0), pair.section('=', 1));
    return route;
}

void Say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Where the user looks: the access-point dialog while it is open, the shown sub-page inside the wireless
// profile, else the wizard's page.
QWidget* Scope() {
    if (auto* dialog = qobject_cast<TFormWPSSurvey*>(QApplication::activeModalWidget()))
        return dialog;
    if (!FormMain || !FormMain->CurrentPage)
        return nullptr;
    if (FormMain->CurrentPage == FormMain->FrameWlProfile1)
        if (TFrameBase* sub = FormMain->FrameWlProfile1->CurrentSubPage())
            return sub;
    return FormMain->CurrentPage;
}

QString Where() {
    QWidget* scope = Scope();
    return scope ? scope->objectName() : QString();
}

template <class T> T* Control(const char* name) {
    QWidget* scope = Scope();
    return scope ? scope->findChild<T*>(name) : nullptr;
}

bool Click(const char* name) {
    auto* button = Control<QAbstractButton>(name);
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    return true;
}

// Clicks a button whose handler opens a modal window, from outside the current look so looks go on in it.
void ClickLater(const char* name) {
    QTimer::singleShot(0, [name] { Click(name); });
}

// One entry of a page filled from the route: its value, and whether the control shows it.
enum class Kind { Text, Combo, Address, Radio };
struct Field {
    const char* Page;
    const char* Control;
    Kind How;
    const char* Key;
    const char* Value; // radio buttons: the route value that checks this one
};

// In the order a user fills them (a new WEP key length empties the key).
const Field kFields[] = {
    {"FrameWlModeSel1", "RBtnAPMode", Kind::Radio, "mode", "ap"},
    {"FrameWlModeSel1", "RBtnWirelessBridge", Kind::Radio, "mode", "client"},
    {"FrameSetupMethod1", "RBtnSetIPDHCP", Kind::Radio, "setup", "dhcp"},
    {"FrameSetupMethod1", "RBtnSetIP", Kind::Radio, "setup", "static"},
    {"FrameDevIPCfg1", "IPEditIP", Kind::Address, "ip", nullptr},
    {"FrameDevIPCfg1", "IPEditMask", Kind::Address, "mask", nullptr},
    {"FrameDevIPCfg1", "IPEditGateway", Kind::Address, "gateway", nullptr},
    {"FrameSetWlMethod1", "RBtnManual", Kind::Radio, "method", "manual"},
    {"FrameSetWlMethod1", "RBtnWPS", Kind::Radio, "method", "wps"},
    {"FrameWlProfSSID1", "EdtSSID", Kind::Text, "ssid", nullptr},
    {"FrameWlProfWlMode1", "CmbMode", Kind::Combo, "wlmode", nullptr},
    {"FrameWlProfSecurity1", "CmbSecurity", Kind::Combo, "security", nullptr},
    {"FrameWlProfWEP1", "CmbWEP", Kind::Combo, "wep", nullptr},
    {"FrameWlProfWEP1", "EdtKey1", Kind::Text, "key", nullptr},
    {"FrameWlProfWEP1", "CmbAuthen", Kind::Combo, "auth", nullptr},
    {"FrameWlProfPSK1", "EdtPassphrase", Kind::Text, "key", nullptr},
    {"FrameWPSMethod1", "RBtnPBC", Kind::Radio, "wps", "pbc"},
    {"FrameWPSMethod1", "RBtnPIN", Kind::Radio, "wps", "pin"},
    {"FrameWPSMethod1", "EdtPIN", Kind::Text, "pin", nullptr},
};

// What the control shows, in the route's terms.
QString Shown(const Field& field) {
    switch (field.How) {
    case Kind::Text:
        if (auto* edit = Control<QLineEdit>(field.Control))
            return edit->text();
        break;
    case Kind::Combo:
        if (auto* box = Control<QComboBox>(field.Control))
            return QString::number(box->currentIndex());
        break;
    case Kind::Address:
        if (auto* edit = Control<TFrameIPEditRect>(field.Control))
            return edit->GetText();
        break;
    case Kind::Radio:
        if (auto* button = Control<QRadioButton>(field.Control))
            return button->isChecked() ? field.Value : "";
        break;
    }
    return "(missing)";
}

// Radio buttons are clicked, lists chosen from and text typed over as a user would: pages act on the click,
// the choice or the edit, not on the state.
void Put(const Field& field, const QString& value) {
    if (auto* edit = Control<QLineEdit>(field.Control); edit && field.How == Kind::Text) {
        edit->selectAll();
        edit->insert(value); // reports an edit, as typing does
    } else if (auto* box = Control<QComboBox>(field.Control); box && field.How == Kind::Combo) {
        box->setCurrentIndex(value.toInt());
        emit box->activated(box->currentIndex()); // what a choice in the open list reports
    } else if (auto* address = Control<TFrameIPEditRect>(field.Control);
               address && field.How == Kind::Address)
        address->SetText(value);
    else if (auto* button = Control<QRadioButton>(field.Control); button && field.How == Kind::Radio)
        button->click();
}

// The fields of the page in view that the route fills, with the value each should show.
QList<QPair<const Field*, QString>> FieldsHere(const Route& route) {
    QList<QPair<const Field*, QString>> here;
    const QString page = Where();
    for (const Field& field : kFields) {
        if (page != field.Page || !route.contains(field.Key))
            continue;
        const QString value = route.value(field.Key);
        if (field.How != Kind::Radio || value == field.Value)
            here.append({&field, field.How == Kind::Radio ? QString(field.Value) : value});
    }
    return here;
}

// What a page keeps (entered by Back, or after a failure message) must still show what the user typed.
void CheckKept(const Route& route) {
    for (const auto& [field, value] : FieldsHere(route))
        if (Shown(*field) != value)
            Say(QString("lost %1.%2: shows \"%3\", typed \"%4\"")
                    .arg(Where(), field->Control, Shown(*field), value));
}

// Fills the page; `say` names every entry that did not already show the route's value (a second pass).
void Fill(const Route& route, bool say) {
    for (const auto& [field, value] : FieldsHere(route))
        if (Shown(*field) != value) {
            if (say)
                Say(QString("retyped %1.%2").arg(Where(), field->Control));
            Put(*field, value);
        }
}

// Picks the row that shows `ssid` in the survey list in view; false while it is not listed.
bool PickListed(const QString& ssid) {
    auto* list = Control<QTreeWidget>("SurveyList");
    for (int n = 0; list && n < list->topLevelItemCount(); ++n)
        for (int column = 0; column < list->columnCount(); ++column)
            if (list->topLevelItem(n)->text(column) == ssid) {
                list->setCurrentItem(list->topLevelItem(n));
                return true;
            }
    return false;
}

// A survey that ended (a time-out shows the last list) without the access point: the user surveys again.
void SurveyAgain() {
    auto* refresh = Control<QAbstractButton>("BtnRefresh");
    if (refresh && refresh->isEnabled() && Click("BtnRefresh"))
        Say("surveyed again on " + Where());
}

class CDriver {
public:
    CDriver(QString password, Route route) : m_Password(std::move(password)), m_Route(std::move(route)) {}

    // One look at the wizard: act on what is shown. True when the drive is over.
    bool Step();
    bool Reached() const { return m_Reached; }
    const char* Goal() const {
        return m_Route.isEmpty()          ? "the mode page"
               : m_Route.contains("exit") ? "the end by the exit question"
                                          : "the success page";
    }

private:
    bool Launch();
    void NewMessages();
    bool GoingBack(const QString& where, bool entered);
    bool ExitQuestion(const QString& where);
    void Act(const QString& where);
    void DevList();
    void Password();
    void SiteSurvey();
    void WPSPage();
    void WPSDialog();

    const QString m_Password;
    const Route m_Route;
    bool m_Launched = false;
    bool m_Reached = false;
    bool m_Over = false;
    QString m_Typed;           // the password typed last; null before the first
    QString m_Last;            // where the previous look was
    qsizetype m_Messages = 0;  // messages seen so far
    int m_BacksLeft = -1;      // Back clicks still to make; -1: the back part of the route has not begun
    bool m_Backing = false;    // a Back click waits for its page
    bool m_SecondPass = false; // on again after going back
    int m_ExitStep = 0;        // 0 not yet, 1 Exit answered No, 2 Escape answered No, 3 Exit answered Yes
};

bool CDriver::Launch() {
    m_Launched = true;
    // The launcher runs the wizard modally: click from outside this look, so looks go on inside it.
    QTimer::singleShot(0, [] { FormAutorun->findChild<QAbstractButton*>("BtnSetupWizard")->click(); });
    return false;
}

// Messages shown since the last look: the page stays, and keeps what the user typed.
void CDriver::NewMessages() {
    const QStringList shown = MessageBoxScript::Shown();
    for (; m_Messages < shown.size(); ++m_Messages) {
        Say(QString("message on %1: %2").arg(Where(), shown[m_Messages]));
        CheckKept(m_Route);
    }
}

// The route's back part: on first reaching its page go back N pages, checking that each keeps its entries;
// then on again from the last one.
bool CDriver::GoingBack(const QString& where, bool entered) {
    if (m_Backing) {
        if (!entered)
            return true; // the page has not changed yet
        m_Backing = false;
        Say("back on " + where);
        CheckKept(m_Route);
        if (m_BacksLeft == 0) {
            m_SecondPass = true;
            return false;
        }
    } else if (m_BacksLeft < 0 && where == m_Route.value("back").section(':', 0, 0)) {
        Fill(m_Route, false);
        m_BacksLeft = m_Route.value("back").section(':', 1).toInt();
    } else {
        return false;
    }
    --m_BacksLeft;
    m_Backing = true;
    Click("BtnBack");
    return true;
}

// The exit question on the route's page: No by Exit and by Escape leave the page as it was; Yes ends.
bool CDriver::ExitQuestion(const QString& where) {
    if (where != m_Route.value("exit"))
        return false;
    if (m_ExitStep > 0 && FormMain->isVisible())
        Say(QString("stayed on %1 after %2 answered No").arg(where, m_ExitStep == 1 ? "Exit" : "Escape"));
    CheckKept(m_Route);
    switch (m_ExitStep++) {
    case 0:
        Fill(m_Route, false);
        MessageBoxScript::SetNextAnswer(IDNO);
        Click("BtnExit");
        break;
    case 1: {
        MessageBoxScript::SetNextAnswer(IDNO);
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : FormMain;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(focus, &escape);
        break;
    }
    case 2:
        MessageBoxScript::SetNextAnswer(IDYES);
        m_Reached = true; // the program ends when the wizard does; a wizard still shown says otherwise
        Click("BtnExit");
        break;
    default:
        Say("the wizard stayed after Exit answered Yes");
        m_Reached = false;
        m_Over = true;
        FormMain->done(1);
        break;
    }
    return true;
}

void CDriver::DevList() {
    auto* list = Control<QTreeWidget>("LvDevList");
    if (list->topLevelItemCount() == 0)
        return;
    list->setCurrentItem(list->topLevelItem(0));
    Say(QString("device %1 %2").arg(list->topLevelItem(0)->text(0), list->topLevelItem(0)->text(1)));
    Click("BtnCfg");
}

// After a failed login the edit still holds what was typed; the user corrects it and tries again.
void CDriver::Password() {
    auto* edit = Control<QLineEdit>("EdtPassword");
    if (!m_Typed.isNull() && edit->text() != m_Typed)
        Say(QString("lost FramePassword1.EdtPassword: shows \"%1\", typed \"%2\"")
                .arg(edit->text(), m_Typed));
    const bool wrongFirst = m_Route.contains("wrongpw") && m_Typed.isNull();
    m_Typed = wrongFirst ? m_Route.value("wrongpw") : m_Password;
    edit->setText(m_Typed);
    Click("BtnLogin");
}

void CDriver::SiteSurvey() {
    const QString survey = m_Route.value("survey");
    if (survey == "manual") {
        Click("BtnManual");
    } else if (survey == "wps") {
        Click("BtnWPS");
    } else if (PickListed(survey)) {
        Click("BtnNext");
    } else {
        SurveyAgain();
    }
}

// In bridge mode the SSID comes from the access-point dialog and Connect waits for the device's own PIN.
void CDriver::WPSPage() {
    const QString select = m_Route.value("select");
    auto* ssid = Control<QLineEdit>("EdtSSID");
    if (!select.isEmpty() && ssid && ssid->text() != select) {
        ClickLater("BtnSelect");
        return;
    }
    if (Click("BtnNext") && m_Route.value("wps") == "pin" && m_Route.value("mode") == "client")
        Say("device PIN " + Control<QLineEdit>("EdtPIN")->text());
}

void CDriver::WPSDialog() {
    if (PickListed(m_Route.value("select")))
        Click("BtnSelect");
    else
        SurveyAgain();
}

// Acts on a device page after the mode page.
void CDriver::Act(const QString& where) {
    Fill(m_Route, m_SecondPass);
    if (where == "FrameSiteSurvey1")
        SiteSurvey();
    else if (where == "FrameWPSMethod1")
        WPSPage();
    else if (where == "FrameSuccess1") {
        m_Reached = m_Over = true;
        FormMain->done(1);
    } else
        Click("BtnNext");
}

bool CDriver::Step() {
    if (!m_Launched)
        return Launch();
    const QString where = Where();
    const bool entered = where != m_Last;
    m_Last = where;
    if (entered)
        Say((FormMain->CurrentPage == FormMain->FrameWlProfile1 ? "sub-page " : "page ") + where);
    NewMessages();
    if (FormUDP && FormUDP->WaitCmd() != WAIT_NONE)
        return false; // as a user, look at a page once it shows what it asked the device for
    if (qobject_cast<TFormWPSSurvey*>(Scope())) {
        WPSDialog();
    } else if (where == "FrameLicense1") {
        Control<QCheckBox>("ChkAccept")->setChecked(true);
        Click("BtnNext");
    } else if (where == "FrameTutorial1" || where == "FrameTutorial21") {
        Click("BtnNext");
    } else if (where == "FrameDevList1") {
        DevList();
    } else if (where == "FramePassword1") {
        Password();
    } else if (m_Route.isEmpty()) {
        if (where == "FrameWlModeSel1") {
            m_Reached = m_Over = true;
            FormMain->done(1); // the launcher closes and the program ends
        }
    } else if (!GoingBack(where, entered) && !ExitQuestion(where)) {
        Act(where);
    }
    return m_Over;
}
} // namespace

int main(int argc, char** argv) {
    const QString password = QString::fromLocal8Bit(std::getenv("APWIZ_E2E_PASSWORD"));
    CDriver driver(password, ReadRoute());
    if (const double scale = QString::fromLocal8Bit(std::getenv("APWIZ_E2E_TIME_SCALE")).toDouble();
        scale > 0)
        CTimerFactory::SetScaleForTests(scale);
    QElapsedTimer clock;
    bool busy = false;
    MessageBoxScript::Enable(); // messages are reported on stdout, not in boxes nobody answers
    AppMain(argc, argv, [&] {
        clock.start();
        auto* timer = new QTimer(FormAutorun);
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            if (clock.elapsed() > 60000) {
                Say("gave up on " + Where());
                timer->stop();
                FormMain->done(1);
                return;
            }
            if (busy) // a click is still running its own modal loop (a progress window)
                return;
            busy = true;
            if (driver.Step())
                timer->stop();
            busy = false;
        });
        timer->start(50);
    });
    std::printf(driver.Reached() ? "reached %s\n" : "did not reach %s\n", driver.Goal());
    return driver.Reached() ? 0 : 1;
}
