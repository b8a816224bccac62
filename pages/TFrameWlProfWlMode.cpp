/*
 * Chooses the wireless mode of g_Var.NewProfile from three codes: 9, 0 and 6. These are the
 * positions of BGN, BG and N in the confirm page's mode list. Each preset entry selects code 9,
 * whatever the profile held before. Next stores the selected code and falls back to 9 when nothing
 * is selected.
 */
#include "pages/TFrameWlProfWlMode.h"

#include "core/GlobalVar.h"
#include "core/Utils.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace {
constexpr int kModeBGN = 9;
constexpr int kModeBG = 0;
constexpr int kModeN = 6;
} // namespace

TFrameWlProfWlMode::TFrameWlProfWlMode(QWidget* parent) : TFrameWlProfPage(parent) {
    GBoxWirelessMode = Own(new QGroupBox(this), "GBoxWirelessMode", kGroupBoxPlace, "Wireless Mode");
    LbMode = AddCaption(GBoxWirelessMode, "LbMode", 60, "Wireless Mode:");
    CmbMode = Own(new QComboBox(GBoxWirelessMode), "CmbMode", ControlPlace(60, 260, 22));
    AddPageButtons();
    WatchEntries({CmbMode});
}

void TFrameWlProfWlMode::InitPage() {
    CmbMode->clear();
    CmbMode->addItem(g_Var.WirlessMode_BGN, kModeBGN);
    CmbMode->addItem(g_Var.WirlessMode_BG, kModeBG);
    CmbMode->addItem(g_Var.WirlessMode_N, kModeN);
    TFrameBase::InitPage();
}

bool TFrameWlProfWlMode::CanEnter(TFrameBase* from, int back, LPARAM param) {
    if (PresetsApply(back))
        SelectComboByValue(CmbMode, kModeBGN);
    return TFrameBase::CanEnter(from, back, param);
}

void TFrameWlProfWlMode::BtnNextClick() {
    g_Var.NewProfile.WlMode = SelectedCode(CmbMode, kModeBGN);
    PostWizard(WIZ_NEXT);
}
