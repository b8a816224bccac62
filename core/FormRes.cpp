/*
 * Builds the shared picture set. The constructor registers each picture as an owned component
 * under its design name, with the built-in file it falls back to, then LoadReplacements swaps in
 * files named by the settings file. Built-in pictures are decoded only when Picture is first
 * called, and the type-icon strip only when ImgsType is first called, both at the scale
 * PictureScale chooses. A replacement's size is read from its header before it is decoded, so an
 * oversized file is never loaded.
 */
#include "core/FormRes.h"

#include "core/Debug.h"
#include "core/GlobalVar.h"
#include "core/Picture.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>

TFormRes* FormRes = nullptr;

TFormRes::TFormRes(QObject* parent) : QObject(parent) {
    ImgBGMain = Add("ImgBGMain", "ImgBGMain.jpg");
    ImgFrameBG = Add("ImgFrameBG", "ImgFrameBG.jpg");
    ImgBtnN = Add("ImgBtnN", "ImgBtnN.bmp");
    ImgBtnH = Add("ImgBtnH", "ImgBtnH.bmp");
    ImgBtnD = Add("ImgBtnD", "ImgBtnD.bmp");
    ImgBGProgress = Add("ImgBGProgress", "ImgBGProgress.jpg");
    ImgTutorial = Add("ImgTutorial", "ImgTutorial.jpg");
    ImgTutorial2 = Add("ImgTutorial2", "ImgTutorial2.jpg");
    ImgBGAutorun = Add("ImgBGAutorun", "ImgBGAutorun.jpg");
    ImgBtnSetupWizardN = Add("ImgBtnSetupWizardN", "ImgBtnSetupWizardN.bmp");
    ImgBtnSetupWizardD = Add("ImgBtnSetupWizardD", "ImgBtnSetupWizardD.bmp");
    ImgBtnUGN = Add("ImgBtnUGN", "ImgBtnUGN.bmp");
    ImgBtnUGD = Add("ImgBtnUGD", "ImgBtnUGD.bmp");
    ImgBtnProductRegN = Add("ImgBtnProductRegN", "ImgBtnProductRegN.bmp");
    ImgBtnProductRegD = Add("ImgBtnProductRegD", "ImgBtnProductRegD.bmp");
    ImgBtnExitN = Add("ImgBtnExitN", "ImgBtnExitN.bmp");
    ImgBtnExitD = Add("ImgBtnExitD", "ImgBtnExitD.bmp");
    ImgBtnUG_UGN = Add("ImgBtnUG_UGN", "ImgBtnUG_UGN.jpg");
    ImgBtnUG_UGD = Add("ImgBtnUG_UGD", "ImgBtnUG_UGD.jpg");
    ImgBtnUG_QIGN = Add("ImgBtnUG_QIGN", "ImgBtnUG_QIGN.jpg");
    ImgBtnUG_QIGD = Add("ImgBtnUG_QIGD", "ImgBtnUG_QIGD.jpg");
    // Runs after every Add, so each picture is registered before its key is looked up.
    LoadReplacements();
}

// Own sets the objectName to `name`, which is also the key LoadReplacements reads in
// [FormRes_TImage].
TResImage* TFormRes::Add(const char* name, const char* builtInFile) {
    return Own(new TResImage(this, QString::fromLatin1(builtInFile)), name);
}

const QList<QImage>& TFormRes::ImgsType() const {
    // The cache test is emptiness, so a strip that failed to decode is tried again on the next
    // call.
    if (m_ImgsType.isEmpty()) {
        const int scale = PictureScale();
        const int side = 16 * scale;
        const QImage strip = KeyOutFuchsia(BuiltIn("ImgsType.bmp", scale));
        // Cuts squares of 16 pixels times the scale from left to right, dropping a trailing part
        // narrower than one square. At scale 2 the side is 32, so a 288-pixel-wide strip gives
        // nine icons.
        for (int x = 0; x + side <= strip.width(); x += side)
            m_ImgsType.append(strip.copy(x, 0, side, side));
    }
    return m_ImgsType;
}

QString TFormRes::BuiltInPath(const QString& fileName, int scale) {
    if (scale == 1)
        return ":/images/" + fileName;
    const qsizetype dot = fileName.lastIndexOf('.');
    return QString(":/images/%1@%2x%3").arg(fileName.left(dot)).arg(scale).arg(fileName.mid(dot));
}

QImage TFormRes::BuiltIn(const QString& fileName, int scale) {
    QImage picture = LoadPicture(BuiltInPath(fileName, scale));
    // With ratio 2, a picture twice the size is laid out in the same room as the scale-1 one.
    picture.setDevicePixelRatio(scale);
    return picture;
}

int TFormRes::PictureScale() {
    const auto* gui = qobject_cast<const QGuiApplication*>(QCoreApplication::instance());
    // Without a GUI application, as in console tests, the scale is 1.
    return gui && gui->devicePixelRatio() > 1 ? 2 : 1;
}

TResImage::TResImage(QObject* parent, const QString& builtInFile)
    : QObject(parent), m_BuiltInFile(builtInFile) {}

// Const but caching: the mutable members let a const reader trigger the one decode.
const QImage& TResImage::Picture() const {
    if (!m_Ready) {
        m_Picture = TFormRes::BuiltIn(m_BuiltInFile, TFormRes::PictureScale());
        m_Ready = true;
    }
    return m_Picture;
}

QSize TResImage::BuiltInSize() const {
    return PictureSize(TFormRes::BuiltInPath(m_BuiltInFile));
}

void TResImage::Replace(const QImage& picture) {
    // Marking it ready means the built-in picture is never decoded afterwards.
    m_Picture = picture;
    m_Ready = true;
}

namespace {
// A replacement may be sharper than the built-in picture (for high-density screens), but a picture far
// larger than its place would only hold memory: 16384 x 16384 pixels are 1 GiB.
constexpr int kSharperBy = 4;
constexpr int kSmallestLimit = 1024;

bool FitsItsPlace(const QString& path, const QSize& builtIn) {
    const QSize size = PictureSize(path);
    // The limit is four times the built-in side, but never under 1024. A 100 x 40 built-in allows
    // 1024 x 1024, and an 800 x 600 one allows 3200 x 2400.
    const int widthLimit = std::max(builtIn.width(), kSmallestLimit / kSharperBy) * kSharperBy;
    const int heightLimit = std::max(builtIn.height(), kSmallestLimit / kSharperBy) * kSharperBy;
    if (size.isValid() && size.width() <= widthLimit && size.height() <= heightLimit)
        return true;
    DebugPrintf("FAIL picture %s is %dx%d, larger than %dx%d", qPrintable(path), size.width(), size.height(),
                widthLimit, heightLimit);
    return false;
}
} // namespace

void TFormRes::LoadReplacements() {
    const QString res = CIniFile::LocalPath(g_Var.Ini->ReadString("Product", "Res_Path", ""));
    const QString folder = QDir::cleanPath(g_Var.AppPath + res) + "/";
    if (!QFileInfo(folder).isDir())
        return;
    // Every owned component is cast to TResImage and used without a check, so only TResImage
    // objects may be owned here. A missing key, a missing file, or an oversized or undecodable
    // picture keeps the built-in picture.
    for (QObject* component : Components()) {
        auto* image = qobject_cast<TResImage*>(component);
        const QString file = g_Var.Ini->ReadString("FormRes_TImage", image->objectName(), "");
        if (file.isEmpty())
            continue;
        const QString path = folder + CIniFile::LocalPath(file);
        if (!QFileInfo(path).isFile() || !FitsItsPlace(path, image->BuiltInSize()))
            continue;
        const QImage picture = LoadPicture(path);
        if (picture.isNull()) {
            DebugPrintf("FAIL load picture %s", qPrintable(path));
            continue;
        }
        image->Replace(picture);
    }
}
