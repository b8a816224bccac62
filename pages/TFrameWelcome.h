#pragma once
#include "pages/FrameBase.h"

class CUserGuideEntry;
class QGroupBox;
class QLabel;
class QTimer;

// The welcome page: hosted by the wizard but entered by no route. Its user-guide entry works as the
// launcher's, with a watch of its own.
class TFrameWelcome : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameWelcome(QWidget* parent);

    void BtnUGClick();
    void TimerInstAcrobatTimer();
    const CUserGuideEntry& UserGuide() const { return *m_UserGuide; }

    QGroupBox* GBoxWelcome;
    QLabel* LbInfo1;
    QAbstractButton* BtnExit;
    QAbstractButton* BtnUG;
    QAbstractButton* BtnStart;
    QTimer* TimerInstAcrobat;

private:
    CUserGuideEntry* m_UserGuide;
};
