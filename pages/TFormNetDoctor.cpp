/*
 * Builds a fixed-size dialog with a background picture, a heading and a read-only list, and fills
 * the list from a vector of CFinding, one row each. A finding whose Key is not in kFine is shown
 * in bold, so any key missing from kFine, known or not, counts as a problem. OK closes the dialog
 * with accept.
 */
#include "pages/TFormNetDoctor.h"

#include "controls/TImage.h"
#include "controls/TTrifaceBtn.h"
#include "core/ApplyTexts.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "pages/FrameBase.h"

#include <QLabel>
#include <QListWidget>

namespace {
const QSize kClientSize(553, 330);

// Findings that only report what worked.
const QStringList kFine = {"DR_AdapterUsed",
                           "DR_Sent",
                           "DR_DeviceFound",
                           "DR_FirewallOk",
                           "DR_Found",
                           "DR_AdapterLoopback",
                           "DR_AdapterNotLoopback",
                           "DR_AdapterNotChosen"};
} // namespace

TFormNetDoctor::TFormNetDoctor(QWidget* parent) : QDialog(parent) {
    setObjectName("FormNetDoctor");
    setWindowTitle("Why is my device not listed?");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientSize);
    ImgBG = Own(new TImage(this), "ImgBG", QRect(QPoint(0, 0), kClientSize));
    LbFindingsInfo = Own(new QLabel(this), "LbFindingsInfo", QRect(16, 12, 521, 18),
                         "What the last search found on this computer's network:");
    LvFindings = Own(new QListWidget(this), "LvFindings", QRect(16, 36, 521, 246));
    // Long finding texts wrap within the list's width instead of being cut: nothing is elided,
    // there is no horizontal scroll bar, and rows are laid out again on resize.
    LvFindings->setWordWrap(true);
    LvFindings->setTextElideMode(Qt::ElideNone);
    LvFindings->setResizeMode(QListView::Adjust);
    LvFindings->setAlternatingRowColors(true);
    // The list is only read, so it takes neither selection nor focus.
    LvFindings->setSelectionMode(QAbstractItemView::NoSelection);
    LvFindings->setFocusPolicy(Qt::NoFocus);
    LvFindings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LvFindings->setStyleSheet("QListWidget::item { padding: 2px 1px; }");
    auto* close = Own(new TTrifaceBtn(this), "BtnClose", QRect(452, 294, 85, 21), "OK");
    TFrameBase::SetButtonFaces(close);
    BtnClose = close;
    connect(BtnClose, &QAbstractButton::clicked, this, &TFormNetDoctor::BtnCloseClick);
    // Without FormRes the background stays empty.
    if (FormRes)
        ImgBG->SetPicture(FormRes->ImgFrameBG->Picture());
    // One lock covers both ini reads, which run after every control has been created.
    CIniLock lock(*g_Var.Ini);
    ApplyTexts(this, "FormNetDoctor", lock.Reader());
    ApplyLayout(this, "FormNetDoctor", lock.Reader());
}

bool TFormNetDoctor::IsProblem(const CFinding& finding) {
    return !kFine.contains(finding.Key);
}

void TFormNetDoctor::SetFindings(const std::vector<CFinding>& findings) {
    // Clearing first makes each call replace the rows rather than add to them.
    LvFindings->clear();
    for (const CFinding& finding : findings) {
        auto* row = new QListWidgetItem(finding.Text, LvFindings);
        QFont font = LvFindings->font();
        font.setBold(IsProblem(finding));
        row->setFont(font);
    }
}

void TFormNetDoctor::BtnCloseClick() {
    accept();
}
