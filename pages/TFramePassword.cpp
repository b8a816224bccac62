/*
 * Logs in to the chosen device with the password typed here. The typed text is kept in
 * g_Var.Password and refilled on a forward entry. The default-password hint is a caption template
 * saved in InitPage and filled from g_Var.DefaultPassword on every entry. Login builds a device
 * request and runs it through RunExchange and FinishExchange; on failure, focus goes back to the
 * password field.
 */
#include "pages/TFramePassword.h"

#include "core/GlobalVar.h"
#include "core/Utils.h"
#include "protocol/TFormUDP.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TFramePassword::TFramePassword(QWidget* parent) : TFrameBase(parent) {
    GBoxPassword = Own(new QGroupBox(this), "GBoxPassword", kGroupBoxPlace, "Device Password");
    LbPassword = Own(new QLabel(GBoxPassword), "LbPassword", QRect(16, 60, 140, 21), "Password:");
    LbPassword->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EdtPassword = Own(new QLineEdit(GBoxPassword), "EdtPassword", QRect(166, 60, 200, 21));
    EdtPassword->setMaxLength(16);
    EdtPassword->setEchoMode(QLineEdit::Password);
    // The caption is the hint's wording; %1 stands for the product's default password.
    LbDefPswd =
        Own(new QLabel(GBoxPassword), "LbDefPswd", QRect(166, 86, 360, 18), "( default password : %1 )");
    LbDefPswd->setTextFormat(Qt::PlainText);
    LbInfo1 = Own(
        new QLabel(GBoxPassword), "LbInfo1", QRect(16, 130, 528, 40),
        "NOTE: For security purposed we recommend changing the default password after setup is complete.");
    LbInfo1->setWordWrap(true);
    QFont bold = LbInfo1->font();
    bold.setBold(true);
    LbInfo1->setFont(bold);
    LbInfo1->setStyleSheet("color: #4F4F4F");
    BtnExit = AddWizardButton("BtnExit", kBtnExitPlace, "Exit", WIZ_EXIT);
    BtnBack = AddWizardButton("BtnBack", kBtnBackPlace, "Back", WIZ_BACK);
    BtnLogin = AddButton("BtnLogin", kBtnNextPlace, "Login");
    connect(BtnLogin, &QAbstractButton::clicked, this, &TFramePassword::BtnLoginClick);
}

void TFramePassword::InitPage() {
    TFrameBase::InitPage();
    // Saved before ShowHint overwrites the label, so the %1 placeholder survives for later
    // entries.
    m_HintWording = LbDefPswd->text();
    ShowHint();
}

void TFramePassword::ShowHint() {
    // Only a copy is filled. With DefaultPassword 1234 the label reads "( default password : 1234
    // )", while m_HintWording keeps %1 so a changed default shows on the next entry.
    LbDefPswd->setText(QString(m_HintWording).replace("%1", g_Var.DefaultPassword));
}

bool TFramePassword::CanEnter(TFrameBase* from, int back, LPARAM param) {
    // The field is reset only on an entry with back 0; any other value keeps what the user typed.
    if (back == 0)
        EdtPassword->setText(g_Var.Password);
    ShowHint();
    return TFrameBase::CanEnter(from, back, param);
}

void TFramePassword::Enter(TFrameBase*, int, LPARAM) {
    FocusIfPossible(EdtPassword);
}

// The login itself is the request here: it is sent whether or not the engine is logged in, and nothing
// lost is sent again.
void TFramePassword::BtnLoginClick() {
    // Stored before the request runs, so even a failed attempt's text comes back on the next
    // forward entry.
    g_Var.Password = EdtPassword->text();
    CDeviceRequest request;
    request.Send = [] { return FormUDP->SendLogin(CDeviceExchange::kLoginMs); };
    request.Codes = {WAIT_LOGIN};
    request.Retry = CRetryRule::None;
    request.LoginFirst = false;
    request.SettleMs = 0;
    if (!FinishExchange(RunExchange(std::move(request)), "ER_LOGIN", "Unable to login the deivce."))
        FocusIfPossible(EdtPassword);
}
