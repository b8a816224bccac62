/*
 * Lists the pictures that carry words, each with the file name it is written under, all drawn with
 * the captions in the given Words. A German or other product passes its own Words and gets the
 * same file set with its own text.
 */
#include "art.h"

namespace art {

// Each name ending in N is drawn with lit false and its D partner with lit true. The launcher
// buttons take glyphs 0 to 3 in order. The two guide entries are 18 and 21 high, and only the
// second is marked last.
QList<Picture> WordPictures(const Words& words) {
    return {
        {"ImgBGMain.jpg", MainBackground(words)},
        {"ImgBGAutorun.jpg", AutorunBackground(words)},
        {"ImgBtnSetupWizardN.bmp", LauncherButton(words.setupWizard, 0, false)},
        {"ImgBtnSetupWizardD.bmp", LauncherButton(words.setupWizard, 0, true)},
        {"ImgBtnUGN.bmp", LauncherButton(words.userGuide, 1, false)},
        {"ImgBtnUGD.bmp", LauncherButton(words.userGuide, 1, true)},
        {"ImgBtnProductRegN.bmp", LauncherButton(words.registration, 2, false)},
        {"ImgBtnProductRegD.bmp", LauncherButton(words.registration, 2, true)},
        {"ImgBtnExitN.bmp", LauncherButton(words.exit, 3, false)},
        {"ImgBtnExitD.bmp", LauncherButton(words.exit, 3, true)},
        {"ImgBtnUG_UGN.jpg", GuideEntry(words.userGuide, 18, false, false)},
        {"ImgBtnUG_UGD.jpg", GuideEntry(words.userGuide, 18, true, false)},
        {"ImgBtnUG_QIGN.jpg", GuideEntry(words.quickGuide, 21, false, true)},
        {"ImgBtnUG_QIGD.jpg", GuideEntry(words.quickGuide, 21, true, true)},
    };
}

} // namespace art
