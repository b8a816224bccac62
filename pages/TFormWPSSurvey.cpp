/*
 * Defines the WPS survey dialog and the survey frame inside it. The frame takes its rows from
 * FormUDP's WPS site survey list, and the dialog hosts it full-size under Select and Cancel
 * buttons. ShowModalOver centres the dialog and runs it modally. Each show reloads the background,
 * reinitialises the frame and starts a new survey. The dialog ends with 1 for Select, or 2 for
 * Cancel, Escape or the close box, and SelectedSSID reads the chosen row afterwards.
 */
#include "pages/TFormWPSSurvey.h"

#include "controls/TImage.h"
#include "controls/TTrifaceBtn.h"
#include "core/ApplyTexts.h"
#include "core/Debug.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "platform/Messages.h"
#include "protocol/TFormUDP.h"

#include <QAbstractButton>

TFormWPSSurvey* FormWPSSurvey = nullptr;

namespace {
// Result codes that exec() returns through done().
constexpr int kSelect = 1;
constexpr int kCancel = 2;
const QSize kClientSize(553, 250);
} // namespace

TFrameWPSSiteSurvey::TFrameWPSSiteSurvey(QWidget* parent)
    : TFrameSurveyBase(parent, true,
                       {QRect(8, 4, 537, 212), "WPS AP List", QRect(8, 16, 521, 190), QRect(176, 98, 185, 26),
                        QRect(8, 222, 85, 21), true}) {
    // The dialog paints the background under the frame and its own buttons alike.
    ImgBG->hide();
}

void TFrameWPSSiteSurvey::BtnRefreshClick() {
    DebugPrintf("TFrameWPSSiteSurvey::BtnRefreshClick(TObject *Sender)");
    StartSurvey();
}

void TFrameWPSSiteSurvey::GetSurveyList(std::vector<SurveyRecord>& list) const {
    FormUDP->GetWPSSiteSurveyList(list);
}

TFormWPSSurvey::TFormWPSSurvey(QWidget* parent) : QDialog(parent) {
    setObjectName("FormWPSSurvey");
    setWindowTitle("WPS AP site survey");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientSize);
    ImgBG = Own(new TImage(this), "ImgBG", QRect(QPoint(0, 0), kClientSize));
    FrameWPSSiteSurvey1 =
        Own(new TFrameWPSSiteSurvey(this), "FrameWPSSiteSurvey1", QRect(QPoint(0, 0), kClientSize));
    BtnSelect = AddButton("BtnSelect", QRect(365, 222, 85, 21), "Select");
    BtnCancel = AddButton("BtnCancel", QRect(460, 222, 85, 21), "Cancel");

    connect(BtnSelect, &QAbstractButton::clicked, this, &TFormWPSSurvey::BtnSelectClick);
    connect(BtnCancel, &QAbstractButton::clicked, this, &TFormWPSSurvey::BtnCancelClick);
    // Its title and buttons speak the product's language like the other windows.
    CIniLock lock(*g_Var.Ini);
    ApplyTexts(this, "FormWPSSurvey", lock.Reader());
    ApplyLayout(this, "FormWPSSurvey", lock.Reader());
}

QAbstractButton* TFormWPSSurvey::AddButton(const char* name, const QRect& place, const QString& caption) {
    // Each button gets the faces TFrameBase gives wizard buttons.
    auto* button = Own(new TTrifaceBtn(this), name, place, caption);
    TFrameBase::SetButtonFaces(button);
    return button;
}

int TFormWPSSurvey::ShowModalOver(QWidget* page) {
    if (isVisible())
        return 0; // already open: it cannot be made modal a second time
    const QWidget* host = page ? page->window() : qobject_cast<QWidget*>(MainWindow());
    if (host) {
        // Centred over the host's frame: a host at (100, 100) sized 800 by 600 puts this 553 by
        // 250 dialog at (223, 275).
        const QRect area = host->geometry();
        setGeometry(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2,
                    width(), height());
    }
    return exec();
}

QString TFormWPSSurvey::SelectedSSID() const {
    const CSurveyItem* item = FrameWPSSiteSurvey1->SurveyList->SelectedItem();
    return item ? item->text(kSurveyColSSID) : QString();
}

void TFormWPSSurvey::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow runs on every show, not only the first.
    FormShow();
}

// Every opening surveys anew; the faces and texts are taken again in case the pictures were replaced.
void TFormWPSSurvey::FormShow() {
    if (FormRes)
        ImgBG->SetPicture(FormRes->ImgFrameBG->Picture());
    FrameWPSSiteSurvey1->InitPage();
    FrameWPSSiteSurvey1->BtnRefreshClick();
}

void TFormWPSSurvey::BtnSelectClick() {
    done(kSelect);
}

void TFormWPSSurvey::BtnCancelClick() {
    done(kCancel);
}

// Escape and the close box count as Cancel.
void TFormWPSSurvey::reject() {
    // QDialog's own reject would end with 0, which ShowModalOver also returns when the dialog is
    // already open; done(kCancel) keeps the two results apart.
    done(kCancel);
}
