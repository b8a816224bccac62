#pragma once
// The dialog listing the access points that offer WPS.
#include "app/Components.h"

#include <QDialog>

class TFormWPSSurvey : public QDialog, public CComponentOwner {
    Q_OBJECT
public:
    explicit TFormWPSSurvey(QWidget* parent = nullptr);
};

extern TFormWPSSurvey* FormWPSSurvey;
