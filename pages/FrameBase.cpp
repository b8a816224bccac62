/*
 * Holds the behaviour every page shares. The constructor gives each page its background and a
 * keyboard helper. InitPage fills captions and accessible names from the section named by the
 * class, and the enter and leave defaults only keep PrevPage. Page buttons reach the main window
 * as UM_WIZARD messages through PostWizard. While RunExchange runs, m_Exchange points to its
 * exchange, so engine messages arriving through event and HandleMessage reach it. FinishExchange
 * then turns the result into navigation or a message box.
 */
#include "pages/FrameBase.h"

#include "controls/Accessible.h"
#include "controls/TImage.h"
#include "controls/TTrifaceBtn.h"
#include "core/ApplyTexts.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "pages/PageKeyboard.h"
#include "platform/MessageBox.h"

TFrameBase::TFrameBase(QWidget* parent) : QWidget(parent) {
    resize(600, 323);
    ImgBG = Own(new TImage(this), "ImgBG", QRect(0, 0, 600, 323));
    // The helper is a child object of the page and goes with it.
    new CPageKeyboard(this);
}

QString TFrameBase::SectionName() const {
    // className is that of the most derived class, so each page reads its own section.
    return QString::fromLatin1(metaObject()->className());
}

void TFrameBase::InitPage() {
    if (FormRes)
        ImgBG->SetPicture(FormRes->ImgFrameBG->Picture());
    CIniLock lock(*g_Var.Ini);
    ApplyTexts(this, SectionName(), lock.Reader());
    ApplyAccessibleNames(*this, SectionName(), lock.Reader());
}

void TFrameBase::DonePage() {}

bool TFrameBase::CanEnter(TFrameBase* from, int back, LPARAM) {
    // Only forward entries set PrevPage; going back keeps the earlier value.
    if (back == 0)
        PrevPage = from;
    return true;
}

void TFrameBase::Enter(TFrameBase*, int, LPARAM) {}

bool TFrameBase::CanLeave(TFrameBase*, int back, LPARAM) {
    // Leaving backwards forgets where the page was entered from, and the next forward entry
    // records it anew.
    if (back == 1)
        PrevPage = nullptr;
    return true;
}

void TFrameBase::Leave(TFrameBase*, int, LPARAM) {}

void TFrameBase::HandleMessage(CMessage& message) {
    if (m_Exchange)
        m_Exchange->Handle(message);
}

bool TFrameBase::event(QEvent* e) {
    // Engine messages stop here and never reach QWidget::event.
    if (CMessage* message = AsMessage(e)) {
        HandleMessage(*message);
        return true;
    }
    return QWidget::event(e);
}

void TFrameBase::PostWizard(int request) {
    PostToMainWindow(UM_WIZARD, static_cast<WPARAM>(request), 0);
}

QAbstractButton* TFrameBase::AddButton(const char* name, const QRect& place, const QString& caption,
                                       QWidget* parent) {
    auto* button = Own(new TTrifaceBtn(parent ? parent : this), name, place, caption);
    SetButtonFaces(button);
    return button;
}

void TFrameBase::SetButtonFaces(TTrifaceBtn* button) {
    if (FormRes) {
        button->SetFace(FormRes->ImgBtnN->Picture());
        button->SetFaceOver(FormRes->ImgBtnH->Picture());
        button->SetFaceDown(FormRes->ImgBtnD->Picture());
        button->SetAutoShape(true);
    }
}

QAbstractButton* TFrameBase::AddWizardButton(const char* name, const QRect& place, const QString& caption,
                                             int request) {
    QAbstractButton* button = AddButton(name, place, caption);
    connect(button, &QAbstractButton::clicked, this, [request] { PostWizard(request); });
    return button;
}

TFrameBase::CNavigationButtons TFrameBase::AddNavigationButtons() {
    return {AddWizardButton("BtnExit", kBtnExitPlace, "Exit", WIZ_EXIT),
            AddWizardButton("BtnBack", kBtnBackPlace, "Back", WIZ_BACK),
            AddWizardButton("BtnNext", kBtnNextPlace, "Next", WIZ_NEXT)};
}

int TFrameBase::RunExchange(CDeviceRequest request) {
    // The exchange lives on the stack for the whole modal loop of Run. After it returns,
    // HandleMessage and EndExchange do nothing.
    CDeviceExchange exchange(std::move(request));
    m_Exchange = &exchange;
    const int result = exchange.Run(this);
    m_Exchange = nullptr;
    return result;
}

void TFrameBase::EndExchange(int result) {
    if (m_Exchange)
        m_Exchange->End(result);
}

bool TFrameBase::FinishExchange(int result, const char* key, const char* def) {
    if (result == 1) {
        PostWizard(WIZ_NEXT);
        return true;
    }
    ShowMessage(key, def);
    // The message is shown first, and the result stays false even when the wizard moves on.
    if (g_Var.NonWorking)
        PostWizard(WIZ_NEXT);
    return false;
}

bool TFrameBase::RunDeviceChange(CDeviceRequest request) {
    return FinishExchange(RunExchange(std::move(request)));
}

void TFrameBase::ShowMessage(const char* key, const char* def) {
    MessageBox(this, g_Var.Message(key, def), g_Var.MsgTitle, MsgButtons::Ok, MsgIcon::Information);
}
