/*
 * Base page whose default hooks accept every move and do nothing on entering or leaving. InitPage
 * applies settings-file texts from the section named after the class. Posted messages go to
 * HandleMessage.
 */
#include "app/FrameBase.h"

#include "app/ApplyTexts.h"
#include "app/GlobalVar.h"

TFrameBase::TFrameBase(QWidget* parent) : QWidget(parent) {}

QString TFrameBase::SectionName() const { return QString::fromLatin1(metaObject()->className()); }

void TFrameBase::InitPage() {
    CIniLock lock(*g_Var.Ini);
    ApplyTexts(this, SectionName(), lock.Reader());
}

void TFrameBase::DonePage() {}

bool TFrameBase::CanEnter(TFrameBase* from, int back, LPARAM) {
    // Only back == 0 records the page entered from, and CanLeave clears it only when back == 1.
    if (back == 0)
        PrevPage = from;
    return true;
}

void TFrameBase::Enter(TFrameBase*, int, LPARAM) {}

bool TFrameBase::CanLeave(TFrameBase*, int back, LPARAM) {
    if (back == 1)
        PrevPage = nullptr;
    return true;
}

void TFrameBase::Leave(TFrameBase*, int, LPARAM) {}

void TFrameBase::HandleMessage(CMessage&) {}

bool TFrameBase::event(QEvent* e) {
    if (CMessage* message = AsMessage(e)) {
        HandleMessage(*message);
        return true;
    }
    return QWidget::event(e);
}

void TFrameBase::PostWizard(int request) { PostToMainWindow(UM_WIZARD, static_cast<WPARAM>(request), 0); }
