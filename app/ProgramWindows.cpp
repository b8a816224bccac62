/*
 * Constructs the launcher, wizard, progress window, network doctor and access-point dialog,
 * holding them in the program's globals and two members. They are deleted in reverse order of
 * construction, and each global is reset to null.
 */
#include "app/ProgramWindows.h"

#include "core/FormRes.h"
#include "launcher/TFormAutorun.h"
#include "pages/FormProgress.h"
#include "pages/TFormNetDoctor.h"
#include "pages/TFormWPSSurvey.h"
#include "wizard/FormMain.h"

namespace {
void AddPages(QList<CProgramWindows::Form>& forms, const CComponentOwner& owner) {
    for (QObject* component : owner.Components())
        if (auto* page = dynamic_cast<TFrameBase*>(component)) {
            // Depth-first: each page is listed before its own sub-pages, with its class name as
            // its section.
            forms.append({page, page, page->SectionName()});
            AddPages(forms, *page);
        }
}
} // namespace

CProgramWindows::CProgramWindows() {
    FormRes = new TFormRes();
    FormAutorun = new TFormAutorun();
    FormMain = new TFormMain();
    m_Progress = new TFormProgress();
    m_Doctor = new TFormNetDoctor();
    FormWPSSurvey = new TFormWPSSurvey();
    // The dialog takes its page's texts when it opens; opening it would survey.
    FormWPSSurvey->FrameWPSSiteSurvey1->InitPage();
}

CProgramWindows::~CProgramWindows() {
    delete FormWPSSurvey;
    FormWPSSurvey = nullptr;
    delete m_Doctor;
    delete m_Progress;
    delete FormMain;
    FormMain = nullptr;
    delete FormAutorun;
    FormAutorun = nullptr;
    delete FormRes;
    FormRes = nullptr;
}

QList<CProgramWindows::Form> CProgramWindows::Forms() const {
    // Wizard pages follow the wizard, and the access-point dialog's pages come last, after the
    // dialog.
    QList<Form> forms{{FormAutorun, FormAutorun, "FormAutorun"}, {FormMain, FormMain, "FormMain"}};
    AddPages(forms, *FormMain);
    forms.append({m_Progress, m_Progress, "FormProgress"});
    forms.append({FormWPSSurvey, FormWPSSurvey, "FormWPSSurvey"});
    forms.append({m_Doctor, m_Doctor, "FormNetDoctor"});
    AddPages(forms, *FormWPSSurvey);
    return forms;
}
