#pragma once
#include "pages/FrameBase.h"

#include <QString>
#include <initializer_list>

class TFrameWlProfBand;
class TFrameWlProfSSID;
class TFrameWlProfSecurity;
class TFrameWlProfWEP;
class TFrameWlProfPSK;
class TFrameWlProfConfirm;
class TFrameWlProfWlMode;
struct CCheck;
class QComboBox;
class QLabel;
class QLineEdit;

// A page of the profile container: Exit and Back go to the wizard as they are, Next runs the page's checks
// first. The wizard hands both steps to the container, which moves between its pages.
class TFrameWlProfPage : public TFrameBase {
    Q_OBJECT
public:
    using TFrameBase::TFrameBase;

    virtual void BtnNextClick();
    // The next forward entry presets the page again.
    void ForgetEntries() { m_EnteredFor.clear(); }

    QAbstractButton* BtnExit = nullptr;
    QAbstractButton* BtnBack = nullptr;
    QAbstractButton* BtnNext = nullptr;

protected:
    void AddPageButtons();
    // The page grid inside the group box: captions right-aligned in the first column, their controls on
    // the second column's left edge.
    QLabel* AddCaption(QWidget* box, const char* name, int top, const QString& text);
    static QRect ControlPlace(int top, int width = 260, int height = 21);
    // The information box of a failed entry check.
    void ShowCheck(const CCheck& check);
    // The code of the selected item of a drop-down list, `none` when nothing is selected.
    static int SelectedCode(const QComboBox* combo, int none);
    // Forward entries preset the page until the user types or picks something in a watched control; that
    // stands through Back and Next, even past pages that copy the device's profile in anew, until another
    // device or, on a bridge, another access point is picked.
    void WatchEntries(std::initializer_list<QWidget*> controls);
    bool PresetsApply(int back);

private:
    // What the entries are for: the device picked and, on a bridge, the access point picked.
    static QString Choice();

    QString m_EnteredFor; // the choice the user entered something for; empty while the presets stand
};

// The wireless profile page: a small wizard of its own whose pages fill g_Var.NewProfile one part at a time.
// The main window leaves it only at its two ends.
class TFrameWlProfile : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameWlProfile(QWidget* parent);

    void InitPage() override;
    void DonePage() override;
    void Enter(TFrameBase* from, int back, LPARAM param) override;
    void HandleMessage(CMessage& message) override;

    // The wizard's Next and Back while this page is shown: true when the step leaves the container.
    bool ProfileNext();
    bool ProfileBack();

    // Shows `to` in place of the current sub-page unless `to` refuses; false when it refused.
    bool ShowSubPage(TFrameBase* to, int back);
    TFrameBase* CurrentSubPage() const { return m_Current; }

    TFrameWlProfBand* FrameWlProfBand1;
    TFrameWlProfSSID* FrameWlProfSSID1;
    TFrameWlProfSecurity* FrameWlProfSecurity1;
    TFrameWlProfWEP* FrameWlProfWEP1;
    TFrameWlProfPSK* FrameWlProfPSK1;
    TFrameWlProfConfirm* FrameWlProfConfirm1;
    TFrameWlProfWlMode* FrameWlProfWlMode1;

private:
    template <class T> T* AddSubPage(const char* name);
    // The sub-page after the current one going forward; nullptr when there is none to go to.
    TFrameBase* NextSubPage() const;

    TFrameBase* m_Current = nullptr;
};
