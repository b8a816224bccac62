#pragma once
// The shared pictures: every window copies its backgrounds and button faces from here at creation. Each
// picture can be replaced at start by a file named in [FormRes_TImage], so a product is re-skinned without
// rebuilding.
#include "core/Components.h"

#include <QImage>
#include <QList>
#include <QObject>

// One named picture of the shared set.
class TResImage : public QObject {
    Q_OBJECT
public:
    explicit TResImage(QObject* parent) : QObject(parent) {}
    QImage Picture;
};

class TFormRes : public QObject, public CComponentOwner {
    Q_OBJECT
public:
    explicit TFormRes(QObject* parent = nullptr);

    // The replacement folder is g_Var.AppPath + [Product] Res_Path.
    void LoadReplacements();
    // Built-in picture of the given file name under the compiled-in images, decoded by our own loaders.
    static QImage BuiltIn(const QString& fileName);

    TResImage* ImgBGMain;
    TResImage* ImgFrameBG;
    TResImage* ImgBtnN;
    TResImage* ImgBtnH;
    TResImage* ImgBtnD;
    TResImage* ImgBGProgress;
    TResImage* ImgTutorial;
    TResImage* ImgTutorial2;
    TResImage* ImgBGAutorun;
    TResImage* ImgBtnSetupWizardN;
    TResImage* ImgBtnSetupWizardD;
    TResImage* ImgBtnUGN;
    TResImage* ImgBtnUGD;
    TResImage* ImgBtnProductRegN;
    TResImage* ImgBtnProductRegD;
    TResImage* ImgBtnExitN;
    TResImage* ImgBtnExitD;
    TResImage* ImgBtnUG_UGN;
    TResImage* ImgBtnUG_UGD;
    TResImage* ImgBtnUG_QIGN;
    TResImage* ImgBtnUG_QIGD;
    // The site-survey icons: nine 16 x 16 pictures with transparent backgrounds. Never replaced.
    QList<QImage> ImgsType;

private:
    TResImage* Add(const char* name, const char* builtInFile);
};

extern TFormRes* FormRes;
