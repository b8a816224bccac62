#pragma once
// Finding another program's top-level window by its title (the PDF reader's setup window). On X11 this asks
// the X server through Qt's own connection; elsewhere no window is ever found.
#include <QString>

class CWindowFinder {
public:
    virtual ~CWindowFinder() = default;
    // Whether a top-level window whose title is exactly `title` exists, shown or not.
    virtual bool TopLevelWindowExists(const QString& title);
};

CWindowFinder& WindowFinder();
// Tests only: replaces the finder (nullptr restores the desktop's); the caller keeps ownership.
void SetWindowFinderForTests(CWindowFinder* finder);
