#pragma once
#include "pages/FrameBase.h"

class TFormRes;
class TResImage;

// What both tutorial sheets share: one picture of the shared set, and passing themselves over in either
// direction when [Setting] SkipTutorial is set.
class TFrameTutorialSheet : public TFrameBase {
    Q_OBJECT
public:
    void InitPage() override;
    bool CanEnter(TFrameBase* from, int back, LPARAM param) override;

protected:
    // `picture` names the sheet's picture in the shared set.
    TFrameTutorialSheet(QWidget* parent, const char* name, const QRect& place, TResImage* TFormRes::*picture);

    TImage* m_Sheet;

private:
    TResImage* TFormRes::*m_Picture;
};

// The first tutorial sheet page.
class TFrameTutorial : public TFrameTutorialSheet {
    Q_OBJECT
public:
    explicit TFrameTutorial(QWidget* parent);

    TImage* ImgTutorial;
};
