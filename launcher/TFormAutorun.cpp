#include "launcher/TFormAutorun.h"

#include "app/ApplyTexts.h"
#include "app/FormMain.h"
#include "app/FormRes.h"
#include "app/GlobalVar.h"
#include "controls/TImage.h"

#include <QPushButton>

TFormAutorun* FormAutorun = nullptr;

TFormAutorun::TFormAutorun(QWidget* parent) : QWidget(parent) {
    setObjectName("FormAutorun");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(551, 407);
    setWindowTitle(g_Var.AppTitle);
    ImgBG = Own(new TImage(this), "ImgBG", QRect(0, 0, 551, 407));
    new CWindowDragger(ImgBG);
    BtnSetupWizard = Own(new QPushButton(this), "BtnSetupWizard", QRect(335, 89, 193, 39), "Setup Wizard");
    BtnExit = Own(new QPushButton(this), "BtnExit", QRect(335, 206, 193, 39), "Exit");
    connect(BtnSetupWizard, &QAbstractButton::clicked, this, &TFormAutorun::BtnSetupWizardClick);
    connect(BtnExit, &QAbstractButton::clicked, this, &TFormAutorun::BtnExitClick);
    if (FormRes)
        ImgBG->SetPicture(FormRes->ImgBGAutorun->Picture);
    CIniLock lock(*g_Var.Ini);
    ApplyTexts(this, "FormAutorun", lock.Reader());
    ApplyLayout(this, "FormAutorun", lock.Reader());
    CenterOnScreen(this);
}

void TFormAutorun::BtnSetupWizardClick() {
    if (!FormMain)
        return;
    hide();
    const int result = FormMain->exec();
    if (result == 1)
        close();
    else
        show();
}

void TFormAutorun::BtnExitClick() {
    close();
}

bool TFormAutorun::event(QEvent* e) {
    if (CMessage* message = AsMessage(e)) {
        if (message->Msg == UM_WIZARD || message->Msg >= UM_UDP_REPLY)
            SendMessage(FormMain, message->Msg, message->WParam, message->LParam);
        return true;
    }
    return QWidget::event(e);
}
