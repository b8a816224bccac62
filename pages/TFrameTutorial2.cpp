/*
 * Second tutorial sheet: the sheet base creates the image, bound to the ImgTutorial2 picture of
 * the shared set. This page exposes that image as ImgTutorial2 and names it for screen readers.
 */
#include "pages/TFrameTutorial2.h"

#include "controls/TImage.h"
#include "core/FormRes.h"

TFrameTutorial2::TFrameTutorial2(QWidget* parent)
    : TFrameTutorialSheet(parent, "ImgTutorial2", QRect(23, 18, 553, 240), &TFormRes::ImgTutorial2) {
    ImgTutorial2 = m_Sheet;
    ImgTutorial2->setAccessibleName(
        "AP Client mode: bring wireless to a game console or other wired equipment. "
        "1: Place the device within range of your router. 2: Connect your "
        "equipment with the Ethernet cable. 3: Choose AP Client and pick your "
        "network.");
}
