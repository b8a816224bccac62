#pragma once
// Helpers of the wireless profile page tests: the container inside the rig's wizard, its buttons pressed as
// a user does, and the look of a sub-page checked and saved.
#include "pages/TFrameWlProfile.h"
#include "tests/gui/support/PageLook.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QtTest>

inline TFrameWlProfile* Profile() {
    return FormMain->FrameWlProfile1;
}

// Presses a button and lets the wizard handle what the page posted.
inline void Press(QAbstractButton* button) {
    button->click();
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// The user picks an item, as a click on the list does.
inline void Pick(QComboBox* combo, int code) {
    const int index = combo->findData(code);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// The sub-page now shown, in the wizard on screen: captions fit, nothing overlaps; saved as `screenshot`.
inline void CheckSubPageLooks(const QString& screenshot) {
    FormMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FormMain));
    CheckLooksFinished(*Profile()->CurrentSubPage());
    if (!QTest::currentTestFailed() && !screenshot.isEmpty())
        SaveScreenshot(FormMain, screenshot);
}
