#pragma once
#include "pages/FrameBase.h"

class QCheckBox;
class QGroupBox;
class QTextEdit;

// The licence agreement page, the wizard's first. Next stays disabled until the user ticks the accept box;
// once accepted, the page passes itself over for the rest of the run. A licence that is not named or not
// there counts as accepted.
class TFrameLicense : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameLicense(QWidget* parent);

    bool CanEnter(TFrameBase* from, int back, LPARAM param) override;
    void Enter(TFrameBase* from, int back, LPARAM param) override;
    bool CanLeave(TFrameBase* to, int back, LPARAM param) override;

    void ChkAcceptClick();

    QGroupBox* GBoxLicense;
    QTextEdit* REdtLicense;
    QCheckBox* ChkAccept;
    QAbstractButton* BtnNext;

private:
    // Shows the licence file named in [Product] License, rich or plain text. False when none is named or the
    // file is not there.
    bool LoadLicense();
};
