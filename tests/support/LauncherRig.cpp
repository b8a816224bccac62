/*
 * Creates TFormRes on construction and the launcher only on the first Launcher() call; the
 * destructor deletes the launcher before the resources and nulls both pointers.
 */
#include "tests/support/LauncherRig.h"

#include "core/FormRes.h"
#include "launcher/TFormAutorun.h"

CLauncherRig::CLauncherRig() {
    FormRes = new TFormRes();
}

CLauncherRig::~CLauncherRig() {
    delete FormAutorun;
    FormAutorun = nullptr;
    delete FormRes;
    FormRes = nullptr;
}

TFormAutorun* CLauncherRig::Launcher() {
    if (!FormAutorun)
        FormAutorun = new TFormAutorun();
    return FormAutorun;
}
