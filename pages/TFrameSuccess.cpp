/*
 * Builds the wizard's closing page: a group box with a 24-pixel greeting and a 20-pixel,
 * word-wrapped instruction. It then takes the shared navigation buttons and rearranges them, so
 * Exit sits where Next normally stands and Next is moved to Exit's spot and hidden.
 */
#include "pages/TFrameSuccess.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace {
// Changes only the pixel size of the label's current font, keeping its other properties. It
// returns the same label, so the call can wrap an Own call inline.
QLabel* SizedLabel(QLabel* label, int pixelSize) {
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}
} // namespace

TFrameSuccess::TFrameSuccess(QWidget* parent) : TFrameBase(parent) {
    GBoxSuccess = Own(new QGroupBox(this), "GBoxSuccess", kGroupBoxPlace);
    LbSuccess1 = SizedLabel(
        Own(new QLabel(GBoxSuccess), "LbSuccess1", QRect(27, 40, 505, 32), "Congratulations!"), 24);
    LbSuccess2 = SizedLabel(Own(new QLabel(GBoxSuccess), "LbSuccess2", QRect(27, 90, 505, 113),
                                "Your VNX-318RB is now configured and ready to use. Click Exit to close the "
                                "Setup Wizard."),
                            20);
    LbSuccess2->setWordWrap(true);
    LbSuccess2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const CNavigationButtons buttons = AddNavigationButtons();
    // The last page: Exit takes the place of Next.
    buttons.Exit->setGeometry(kBtnNextPlace);
    buttons.Next->setGeometry(kBtnExitPlace);
    buttons.Next->hide();
}
