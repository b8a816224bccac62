// Renders the wizard window with each of its pages, and the launcher, to PNG files for looking at them:
//   apwizard-screens OUTPUT_DIR
// Pages are shown directly, without entering them, so nothing talks to a device.
#include "core/AppLook.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "launcher/TFormAutorun.h"
#include "pages/FrameBase.h"
#include "platform/Messages.h"
#include "wizard/FormMain.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    g_Var.Load();
    QApplication app(argc, argv);
    ApplyApplicationLook(app);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens");
    QDir().mkpath(out);

    FormRes = new TFormRes(&app);
    FormAutorun = new TFormAutorun();
    SetMainWindow(FormAutorun);
    FormMain = new TFormMain();
    FormAutorun->grab().save(out + "/FormAutorun.png");
    for (QObject* component : FormMain->Components()) {
        auto* page = dynamic_cast<TFrameBase*>(component);
        if (!page)
            continue;
        page->show();
        FormMain->grab().save(out + "/" + page->objectName() + ".png");
        page->hide();
    }
    delete FormMain;
    delete FormAutorun;
    return 0;
}
