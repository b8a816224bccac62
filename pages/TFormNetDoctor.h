#pragma once
// The answer to "Why is my device not listed?": what the network doctor found about the last search, one
// finding a row, the ones that need the user's action in bold.
#include "core/Components.h"
#include "protocol/NetDoctor.h"

#include <QDialog>

class QAbstractButton;
class QLabel;
class QListWidget;
class TImage;

class TFormNetDoctor : public QDialog, public CComponentOwner {
    Q_OBJECT
public:
    explicit TFormNetDoctor(QWidget* parent = nullptr);

    void SetFindings(const std::vector<CFinding>& findings);
    // Whether a finding asks the user to act (rather than saying what went well).
    static bool IsProblem(const CFinding& finding);

    void BtnCloseClick();

    TImage* ImgBG;
    QLabel* LbFindingsInfo;
    QListWidget* LvFindings;
    QAbstractButton* BtnClose;
};
