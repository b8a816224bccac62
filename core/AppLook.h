#pragma once
class QApplication;

// The one font and the few style rules every window shares. Layouts are in pixels from the original
// design, so the font is pinned: captions fit the same on every machine.
void ApplyApplicationLook(QApplication& app);
