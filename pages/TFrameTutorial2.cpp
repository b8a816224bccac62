#include "pages/TFrameTutorial2.h"

#include "core/FormRes.h"

TFrameTutorial2::TFrameTutorial2(QWidget* parent)
    : TFrameTutorialSheet(parent, "ImgTutorial2", QRect(23, 18, 553, 240), &TFormRes::ImgTutorial2) {
    ImgTutorial2 = m_Sheet;
}
