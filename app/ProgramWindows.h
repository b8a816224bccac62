#pragma once
// Every window the program shows, built from the settings in g_Var as at start, but with no engine and no
// message loop: nothing is sent and no page is entered. The settings template and the settings checker lay
// the windows out offscreen with it.
#include <QList>
#include <QString>

class CComponentOwner;
class TFormNetDoctor;
class TFormProgress;
class QWidget;

class CProgramWindows {
public:
    CProgramWindows();
    ~CProgramWindows();
    CProgramWindows(const CProgramWindows&) = delete;
    CProgramWindows& operator=(const CProgramWindows&) = delete;

    // A form or page with the section its captions come from.
    struct Form {
        const CComponentOwner* Owner;
        QWidget* Widget;
        QString Section;
    };
    // The launcher, the wizard, every page and sub-page, the progress window, the access-point dialog and the
    // network doctor's window.
    QList<Form> Forms() const;

private:
    TFormProgress* m_Progress;
    TFormNetDoctor* m_Doctor;
};
