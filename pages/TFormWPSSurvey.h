#pragma once
// The dialog listing the access points that offer WPS, opened from the WPS page in bridge mode so the user
// can pick the SSID to pair with instead of typing it.
#include "core/Components.h"
#include "pages/TFrameSiteSurvey.h"

#include <QDialog>

class TImage;

// The dialog's survey list: only access points that offer WPS.
class TFrameWPSSiteSurvey : public TFrameSurveyBase {
    Q_OBJECT
public:
    explicit TFrameWPSSiteSurvey(QWidget* parent);

    void BtnRefreshClick() override;

protected:
    void GetSurveyList(std::vector<SurveyRecord>& list) const override;
};

class TFormWPSSurvey : public QDialog, public CComponentOwner {
    Q_OBJECT
public:
    explicit TFormWPSSurvey(QWidget* parent = nullptr);

    // Shows the dialog modally, centred over the window that holds `page` (the main window when there is
    // none), and surveys anew. 1 Select, 2 Cancel (also the window's close box), 0 when it cannot be shown.
    int ShowModalOver(QWidget* page);
    // The SSID of the selected row; empty when no row is selected.
    QString SelectedSSID() const;

    void FormShow();
    void BtnSelectClick();
    void BtnCancelClick();

    TImage* ImgBG;
    // While the dialog is open its opener posts every engine message here.
    TFrameWPSSiteSurvey* FrameWPSSiteSurvey1;
    QAbstractButton* BtnSelect;
    QAbstractButton* BtnCancel;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAbstractButton* AddButton(const char* name, const QRect& place, const QString& caption);
};

extern TFormWPSSurvey* FormWPSSurvey;
