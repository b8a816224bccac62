#pragma once
// The program entry, kept out of main() so tests can start the whole program through it.
#include <functional>

// `started`, when given, runs once the windows exist and the message loop has begun (tests drive the
// program from there).
int AppMain(int argc, char** argv, const std::function<void()>& started = {});

// Builds the wizard and the access-point dialog and lets the wizard settle on its first page, hidden. The
// launcher calls it when the wizard is first opened, so start-up does not wait for the pages.
void CreateWizardWindows();
