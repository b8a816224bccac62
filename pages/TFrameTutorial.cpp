#include "pages/TFrameTutorial.h"

#include "controls/TImage.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"

TFrameTutorialSheet::TFrameTutorialSheet(QWidget* parent, const char* name, const QRect& place,
                                         TResImage* TFormRes::*picture)
    : TFrameBase(parent), m_Picture(picture) {
    m_Sheet = Own(new TImage(this), name, place);
    AddNavigationButtons();
}

void TFrameTutorialSheet::InitPage() {
    if (FormRes)
        m_Sheet->SetPicture((FormRes->*m_Picture)->Picture());
    TFrameBase::InitPage();
}

bool TFrameTutorialSheet::CanEnter(TFrameBase* from, int back, LPARAM param) {
    // The posted request is handled once this sheet is shown, so the wizard walks on through it.
    if (g_Var.Ini->ReadBool("Setting", "SkipTutorial", false))
        PostWizard(back == 1 ? WIZ_BACK : WIZ_NEXT);
    return TFrameBase::CanEnter(from, back, param);
}

TFrameTutorial::TFrameTutorial(QWidget* parent)
    : TFrameTutorialSheet(parent, "ImgTutorial", QRect(42, 4, 516, 270), &TFormRes::ImgTutorial) {
    ImgTutorial = m_Sheet;
    // What the built-in sheet shows, for a screen reader; a product's own sheet names itself in the settings.
    ImgTutorial->setAccessibleName("Connect your VNX-318RB. 1: Connect the computer to the device with the "
                                   "Ethernet cable. 2: Plug the power adapter into the device and an outlet. "
                                   "3: Wait until the Power LED stays lit.");
}
