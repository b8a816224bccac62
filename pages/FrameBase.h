#pragma once
// The base of every wizard page and sub-page. The wizard enters and leaves pages only through these six
// operations; a page may veto a switch from CanEnter or CanLeave.
#include "core/Components.h"
#include "pages/DeviceExchange.h"
#include "platform/Messages.h"

#include <QRect>
#include <QWidget>

class QAbstractButton;
class TImage;
class TTrifaceBtn;

// The button row every page shares (page coordinates, 600 x 323).
inline const QRect kBtnExitPlace{20, 280, 85, 21};
inline const QRect kBtnBackPlace{400, 280, 85, 21};
inline const QRect kBtnNextPlace{495, 280, 85, 21};
// A page's main group box.
inline const QRect kGroupBoxPlace{20, 4, 560, 262};

class TFrameBase : public QWidget, public CComponentOwner {
    Q_OBJECT
public:
    explicit TFrameBase(QWidget* parent);

    // Loads the page's captions from its class section. Pages set their pictures first, then call this.
    virtual void InitPage();
    virtual void DonePage();
    // `back` is 0 going forward, 1 going back; `param` is the navigation message's lParam.
    virtual bool CanEnter(TFrameBase* from, int back, LPARAM param);
    virtual void Enter(TFrameBase* from, int back, LPARAM param);
    virtual bool CanLeave(TFrameBase* to, int back, LPARAM param);
    virtual void Leave(TFrameBase* to, int back, LPARAM param);

    // The engine's replies, time-outs and events reach the shown page here. The base follows the device
    // exchange under way, if any.
    virtual void HandleMessage(CMessage& message);

    // The page this one was last entered from going forward.
    TFrameBase* PrevPage = nullptr;

    // The section of the settings file holding this page's captions: its class name.
    QString SectionName() const;

    // The page background, the first component of every page.
    TImage* ImgBG;

    // The shared faces of the page buttons; dialogs give them to their own buttons too.
    static void SetButtonFaces(TTrifaceBtn* button);

protected:
    bool event(QEvent* e) override;
    // A page button with the shared faces, owned by this page, placed on `parent` (the page by default).
    QAbstractButton* AddButton(const char* name, const QRect& place, const QString& caption,
                               QWidget* parent = nullptr);
    // A page button that posts one navigation request (WIZ_EXIT, WIZ_BACK, WIZ_NEXT) when clicked.
    QAbstractButton* AddWizardButton(const char* name, const QRect& place, const QString& caption,
                                     int request);
    // BtnExit, BtnBack and BtnNext posting WIZ_EXIT, WIZ_BACK and WIZ_NEXT, for pages with no checks of their
    // own.
    struct CNavigationButtons {
        QAbstractButton* Exit;
        QAbstractButton* Back;
        QAbstractButton* Next;
    };
    CNavigationButtons AddNavigationButtons();

    // Runs `request` behind the modal progress window (CDeviceExchange); the page's HandleMessage passes the
    // engine's messages on through TFrameBase::HandleMessage. Returns 1 on success, 2 on failure.
    int RunExchange(CDeviceRequest request);
    // The end every device page gives an exchange: success goes on to the next page; failure shows the
    // message of `key` (the connection error by default) and goes on anyway only in test mode. Returns
    // whether the exchange succeeded.
    bool FinishExchange(int result, const char* key = "ER_CONNECT",
                        const char* def = "Unable to connect to the device.");
    // RunExchange, then FinishExchange with the connection error.
    bool RunDeviceChange(CDeviceRequest request);
    // Whether a device exchange is under way: engine messages that arrive outside one are stale.
    bool ExchangeRunning() const { return m_Exchange != nullptr; }
    CDeviceExchange* Exchange() const { return m_Exchange; }
    void EndExchange(int result);
    // An information box with the [Message] text of `key`.
    void ShowMessage(const char* key, const char* def);

    // Posts a navigation request (WIZ_NEXT, WIZ_BACK, WIZ_EXIT) to the application's main window.
    static void PostWizard(int request);

private:
    CDeviceExchange* m_Exchange = nullptr;
};
