#pragma once
// The wizard window: hosts one page at a time and decides which page follows which. Pages never call it; they
// post UM_WIZARD to the application's main window, which passes it on here.
#include "core/Components.h"
#include "platform/Messages.h"

#include <QDialog>

class TFrameBase;
class TImage;
class TFrameWelcome;
class TFrameLicense;
class TFrameTutorial;
class TFrameTutorial2;
class TFrameDevList;
class TFramePassword;
class TFrameWlModeSel;
class TFrameSetupMethod;
class TFrameDevIPCfg;
class TFrameSetWlMethod;
class TFrameWlProfile;
class TFrameWPSMethod;
class TFrameSiteSurvey;
class TFrameSuccess;
class TFrameAdhocMode;
class TFrameWlConfig;

class TFormMain : public QDialog, public CComponentOwner {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    bool ShowPage(TFrameBase* page, int back, LPARAM param);
    void GoNext(LPARAM param);
    void GoBack(LPARAM param);
    void AskExit();

    // Where Next and Back lead from the current page. Working them out may change g_Var (the routing table
    // sets SetupMethod and copies the current settings on some steps) and steps the profile container.
    struct Route {
        TFrameBase* target = nullptr;
        int back = 1;
        bool endWizard = false;
    };
    TFrameBase* NextTarget();
    Route BackRoute();

    TFrameBase* CurrentPage = nullptr;

    TImage* ImgBG;
    TFrameWelcome* FrameWelcome1;
    TFrameLicense* FrameLicense1;
    TFrameTutorial* FrameTutorial1;
    TFrameTutorial2* FrameTutorial21;
    TFrameDevList* FrameDevList1;
    TFramePassword* FramePassword1;
    TFrameWlModeSel* FrameWlModeSel1;
    TFrameSetupMethod* FrameSetupMethod1;
    TFrameDevIPCfg* FrameDevIPCfg1;
    TFrameSetWlMethod* FrameSetWlMethod1;
    TFrameWlProfile* FrameWlProfile1;
    TFrameWPSMethod* FrameWPSMethod1;
    TFrameSiteSurvey* FrameSiteSurvey1;
    TFrameSuccess* FrameSuccess1;
    TFrameAdhocMode* FrameAdhocMode1;
    TFrameWlConfig* FrameWlConfig1;

public slots:
    // Ends the wizard the way going back out of it does (the window's own close asks first, see closeEvent).
    void reject() override;

protected:
    bool event(QEvent* e) override;
    // Alt+F4 or the window manager's close button asks as Exit does; No keeps the wizard where it was.
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    template <class T> T* AddPage(const char* name);
    Route ProfileBackRoute(bool ap);
    // The page after the setup method and IP pages, once the wireless settings are what is configured next.
    TFrameBase* WirelessPageAfterIP();
    bool StaticAddressChosen() const;
    void WndProc(CMessage& message);
};

extern TFormMain* FormMain;
