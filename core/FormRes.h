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

    // The replacement, or the built-in picture, decoded on the first call.
    const QImage& Picture() const;
    // The built-in picture's size from its file header, without decoding it.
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
    // Built-in picture of the given file name under the compiled-in images, decoded by our own loaders.
    static QImage BuiltIn(const QString& fileName);
    static QString BuiltInPath(const QString& fileName);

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
    // The site-survey icons: nine 16 x 16 pictures with transparent backgrounds, cut on the first call. Never
    // replaced.
    const QList<QImage>& ImgsType() const;

private:
    TResImage* Add(const char* name, const char* builtInFile);

    mutable QList<QImage> m_ImgsType;
};

extern TFormRes* FormRes;
