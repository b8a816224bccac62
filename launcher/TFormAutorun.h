#pragma once
// The launcher, the application's main window: starts the wizard and passes the wizard's and the engine's
// messages on to it.
#include "app/Components.h"
#include "platform/Messages.h"

#include <QWidget>

class QAbstractButton;
class TImage;

class TFormAutorun : public QWidget, public CComponentOwner {
    Q_OBJECT
public:
    explicit TFormAutorun(QWidget* parent = nullptr);

    TImage* ImgBG;
    QAbstractButton* BtnSetupWizard;
    QAbstractButton* BtnExit;

    void BtnSetupWizardClick();
    void BtnExitClick();

protected:
    bool event(QEvent* e) override;
};

extern TFormAutorun* FormAutorun;
