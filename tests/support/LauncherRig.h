#pragma once
// The shared pictures and then the launcher, made as the program makes them at start from the settings in
// g_Var, and removed again when the test ends, however it ends.
class TFormAutorun;

class CLauncherRig {
public:
    CLauncherRig();
    ~CLauncherRig();
    CLauncherRig(const CLauncherRig&) = delete;
    CLauncherRig& operator=(const CLauncherRig&) = delete;

    TFormAutorun* Launcher();
};
