#pragma once
// The shared pictures: every window copies its backgrounds and button faces from here at creation. Each
// picture can be replaced at start by a file named in [FormRes_TImage], so a product is re-skinned without
// rebuilding. Built-in pictures are decoded when a window first asks for them: the launcher shows only
// about half of them, and decoding the rest at start would delay it.
#include "core/Components.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

// One named picture of the shared set.
class TResImage : public QObject {
    Q_OBJECT
public:
    TResImage(QObject* parent, const QString& builtInFile);

    // The replacement, or the built-in picture at the screens' scale, decoded on the first call. A
    // replacement is shown as it is, scaled by Qt on a high-density screen.
    const QImage& Picture() const;
    // The size the built-in picture takes, from its file header, without decoding it.
    QSize BuiltInSize() const;
    void Replace(const QImage& picture);
    bool IsDecoded() const { return m_Ready; }

private:
    QString m_BuiltInFile;
    mutable QImage m_Picture;
    mutable bool m_Ready = false;
};

class TFormRes : public QObject, public CComponentOwner {
    Q_OBJECT
public:
    explicit TFormRes(QObject* parent = nullptr);

    // The replacement folder is g_Var.AppPath + [Product] Res_Path.
    void LoadReplacements();
    // Built-in picture of the given file name under the compiled-in images, decoded by our own loaders. Each
    // is also drawn with twice the pixels each way ("name@2x.ext") for high-density screens: at scale 2 that
    // one is returned, with device pixel ratio 2, so it takes the same room and only looks sharper.
    static QImage BuiltIn(const QString& fileName, int scale = 1);
    static QString BuiltInPath(const QString& fileName, int scale = 1);
    // The scale of built-in picture the screens want: 2 when a screen has more than one device pixel per
    // pixel (150 % and 200 % desktops), else 1.
    static int PictureScale();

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
    // The site-survey icons: nine 16 x 16 pictures with transparent backgrounds (at the screens' scale), cut
    // on the first call. Never replaced.
    const QList<QImage>& ImgsType() const;

private:
    TResImage* Add(const char* name, const char* builtInFile);

    mutable QList<QImage> m_ImgsType;
};

extern TFormRes* FormRes;
