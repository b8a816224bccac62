#pragma once
// The launcher, the application's main window and the window of the product disc: starts the wizard, opens
// the user guide or the quick installation guide, opens product registration, and passes the wizard's and
// the engine's messages on to the wizard.
#include "core/Components.h"
#include "platform/Messages.h"

#include <QWidget>
#include <functional>

class CIniFile;
class QTimer;
class TImage;
class TTrifaceBtn;
class TVelaImage;
class CUserGuideEntry;

class TFormAutorun : public QWidget, public CComponentOwner {
    Q_OBJECT
public:
    explicit TFormAutorun(QWidget* parent = nullptr);

    TImage* ImgBG;
    TTrifaceBtn* BtnSetupWizard;
    TTrifaceBtn* BtnUG;
    TVelaImage* BtnUG_UG;
    TVelaImage* BtnUG_QIG;
    TTrifaceBtn* BtnProductReg;
    TTrifaceBtn* BtnExit;
    QTimer* TimerInstAcrobat;
    // Builds FormMain when the wizard is first opened; the program sets it, so the launcher shows without
    // waiting for the wizard's pages.
    std::function<void()> CreateWizard;

    void BtnSetupWizardClick();
    void BtnUGClick();
    void BtnUG_UGClick();
    void BtnUG_QIGClick();
    void BtnProductRegClick();
    void BtnExitClick();
    void TimerInstAcrobatTimer();

    bool SubMenuOpen() const { return m_SubMenu; }
    const CUserGuideEntry& UserGuide() const { return *m_UserGuide; }

protected:
    bool event(QEvent* e) override;

private:
    void FormCreate();
    TTrifaceBtn* AddImageButton(const char* name, const QRect& place);
    TVelaImage* AddGuideEntry(const char* name, const QRect& place);
    void WndProc(CMessage& message);
    void ShowLinkFailure(const char* key, const char* def);
    void NamePictureButtons(CIniFile& reader);

    bool m_SubMenu = false;
    CUserGuideEntry* m_UserGuide;
};

extern TFormAutorun* FormAutorun;

// What a link of the settings file ([Product] QIG, ProductReg) names: anything with a scheme as written,
// a path with its backslashes as folder separators, relative to the program's folder.
QString LinkTarget(const QString& setting);
