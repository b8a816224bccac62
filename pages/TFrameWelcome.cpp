/*
 * Builds the welcome page: a bold, wrapped 18-pixel greeting, Exit, a User Guide button and Start,
 * which posts WIZ_NEXT. One CUserGuideEntry, given the 10-second timer when it is created,
 * receives both the button's clicks through Click and the timer's ticks through Tick.
 */
#include "pages/TFrameWelcome.h"

#include "core/UserGuideEntry.h"
#include "platform/TimerFactory.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

TFrameWelcome::TFrameWelcome(QWidget* parent) : TFrameBase(parent) {
    GBoxWelcome = Own(new QGroupBox(this), "GBoxWelcome", kGroupBoxPlace, "Welcome");
    LbInfo1 = Own(new QLabel(GBoxWelcome), "LbInfo1", QRect(16, 30, 528, 60),
                  "Welcome to the Setup Wizard for your VNX-318RB.");
    QFont font = LbInfo1->font();
    font.setPixelSize(18);
    font.setBold(true);
    LbInfo1->setFont(font);
    LbInfo1->setWordWrap(true);
    LbInfo1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BtnExit = AddWizardButton("BtnExit", kBtnExitPlace, "Exit", WIZ_EXIT);
    BtnUG = AddButton("BtnUG", kBtnBackPlace, "User Guide");
    // The User Guide button starts hidden; nothing in this file shows it.
    BtnUG->hide();
    BtnStart = AddButton("BtnStart", kBtnNextPlace, "Start");
    TimerInstAcrobat = Own(CTimerFactory::Create(this, 10000, false), "TimerInstAcrobat");
    m_UserGuide = new CUserGuideEntry(this, TimerInstAcrobat);
    connect(BtnUG, &QAbstractButton::clicked, this, &TFrameWelcome::BtnUGClick);
    connect(BtnStart, &QAbstractButton::clicked, this, [] { PostWizard(WIZ_NEXT); });
    connect(TimerInstAcrobat, &QTimer::timeout, this, &TFrameWelcome::TimerInstAcrobatTimer);
}

void TFrameWelcome::BtnUGClick() {
    m_UserGuide->Click();
}

void TFrameWelcome::TimerInstAcrobatTimer() {
    m_UserGuide->Tick();
}
