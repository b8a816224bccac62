// Draws every built-in picture of the program into the images folder, each also at twice the size for
// high-density screens, and a contact sheet of them all.
//   apwiz-art [IMAGES_DIR [SHEET_PNG [ICONS_DIR]]]
#include "art.h"

#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <cstdio>

using namespace art;

namespace {

// One row of the size table: a file name and the width and height it must have at scale 1; Check
// multiplies both by the current scale.
struct Expected {
    const char* file;
    int width, height;
};

// The loader and the windows count on these sizes.
const Expected Sizes[] = {
    {"ImgBGMain.jpg", 600, 450},
    {"ImgFrameBG.jpg", 600, 323},
    {"ImgBtnN.bmp", 85, 21},
    {"ImgBtnH.bmp", 85, 21},
    {"ImgBtnD.bmp", 85, 21},
    {"ImgBGProgress.jpg", 190, 50},
    {"ImgTutorial.jpg", 516, 270},
    {"ImgTutorial2.jpg", 553, 240},
    {"ImgBGAutorun.jpg", 551, 407},
    {"ImgBtnSetupWizardN.bmp", 193, 39},
    {"ImgBtnSetupWizardD.bmp", 193, 39},
    {"ImgBtnUGN.bmp", 193, 39},
    {"ImgBtnUGD.bmp", 193, 39},
    {"ImgBtnProductRegN.bmp", 193, 39},
    {"ImgBtnProductRegD.bmp", 193, 39},
    {"ImgBtnExitN.bmp", 193, 39},
    {"ImgBtnExitD.bmp", 193, 39},
    {"ImgBtnUG_UGN.jpg", 190, 18},
    {"ImgBtnUG_UGD.jpg", 190, 18},
    {"ImgBtnUG_QIGN.jpg", 190, 21},
    {"ImgBtnUG_QIGD.jpg", 190, 21},
    {"ImgsType.bmp", 144, 16},
    {"SortArrowUp.bmp", 9, 5},
    {"SortArrowDown.bmp", 9, 5},
    {"ImgModeAP.jpg", 240, 90},
    {"ImgModeClient.jpg", 240, 90},
};

// Draws every picture at whatever scale SetScale last set, each paired with the file name it is
// saved under, so main calls it once per scale. Each launcher button takes an index from 0 to 3
// and a flag that is false for its N file and true for its D file. The guide entries take their
// height, 18 or 21, which matches their rows in Sizes.
QList<Picture> DrawAll() {
    const QString ug = QStringLiteral("User Guide"), qig = QStringLiteral("Quick Installation Guide");
    const QString wizard = QStringLiteral("Setup Wizard"), reg = QStringLiteral("Product Registration");
    const QString exit = QStringLiteral("Exit");
    return {
        {"ImgBGMain.jpg", MainBackground()},
        {"ImgFrameBG.jpg", FrameBackground()},
        {"ImgBtnN.bmp", PageButton(0)},
        {"ImgBtnH.bmp", PageButton(1)},
        {"ImgBtnD.bmp", PageButton(2)},
        {"ImgBGProgress.jpg", ProgressBackground()},
        {"ImgTutorial.jpg", Tutorial()},
        {"ImgTutorial2.jpg", Tutorial2()},
        {"ImgBGAutorun.jpg", AutorunBackground()},
        {"ImgBtnSetupWizardN.bmp", LauncherButton(wizard, 0, false)},
        {"ImgBtnSetupWizardD.bmp", LauncherButton(wizard, 0, true)},
        {"ImgBtnUGN.bmp", LauncherButton(ug, 1, false)},
        {"ImgBtnUGD.bmp", LauncherButton(ug, 1, true)},
        {"ImgBtnProductRegN.bmp", LauncherButton(reg, 2, false)},
        {"ImgBtnProductRegD.bmp", LauncherButton(reg, 2, true)},
        {"ImgBtnExitN.bmp", LauncherButton(exit, 3, false)},
        {"ImgBtnExitD.bmp", LauncherButton(exit, 3, true)},
        {"ImgBtnUG_UGN.jpg", GuideEntry(ug, 18, false, false)},
        {"ImgBtnUG_UGD.jpg", GuideEntry(ug, 18, true, false)},
        {"ImgBtnUG_QIGN.jpg", GuideEntry(qig, 21, false, true)},
        {"ImgBtnUG_QIGD.jpg", GuideEntry(qig, 21, true, true)},
        {"ImgsType.bmp", TypeIcons()},
        {"SortArrowUp.bmp", SortArrow(true)},
        {"SortArrowDown.bmp", SortArrow(false)},
        {"ImgModeAP.jpg", ModeAccessPoint()},
        {"ImgModeClient.jpg", ModeClient()},
    };
}

// Masks off the alpha byte of the QRgb, so a pixel counts as fuchsia (red and blue full, green
// zero) whatever its alpha.
bool Fuchsia(const QImage& image, int x, int y) {
    return (image.pixel(x, y) & 0xFFFFFF) == 0xFF00FF;
}

// Shaped faces must lose their corners and keep their middle; a drawing slip shows up here, not on screen.
QString Check(const Picture& picture, const Expected& expected, int scale) {
    const QImage& image = picture.image;
    // At scale 2, ImgBtnN.bmp must be 170 x 42. A size mismatch is reported before any pixel is
    // read, which also keeps the corner reads below inside the image.
    if (image.width() != expected.width * scale || image.height() != expected.height * scale)
        return QStringLiteral("size %1 x %2").arg(image.width()).arg(image.height());
    // Only BMP files whose names start with ImgBtn get the shape test; the ImgBtnUG_ files are
    // JPEGs and skip it.
    if (picture.file.startsWith(QLatin1String("ImgBtn")) && picture.file.endsWith(QLatin1String(".bmp"))) {
        // r and b are the last column and the last row, so the four corner reads stay in range.
        const int r = image.width() - 1, b = image.height() - 1;
        if (!Fuchsia(image, 0, 0) || !Fuchsia(image, r, 0) || !Fuchsia(image, 0, b) || !Fuchsia(image, r, b))
            return QStringLiteral("a corner is not fuchsia");
        // The corners' curves take more pixels at scale 2, whose half-covered pixels also round either way.
        const int margin = 4 * scale - 1;
        // The scan leaves margin columns at each side and scale rows at the top and bottom. For a
        // 193 x 39 launcher button at scale 1, margin is 3, so x runs from 3 to 189 and y from 1
        // to 37. At scale 2 (386 x 78), margin is 7, so x runs from 7 to 378 and y from 2 to 75.
        for (int x = margin; x < r - margin + 1; ++x)
            for (int y = scale; y < b - scale + 1; ++y)
                if (Fuchsia(image, x, y))
                    return QStringLiteral("fuchsia inside the face");
    }
    // An empty string means the picture passed; WriteAll tests only isEmpty.
    return QString();
}

// "ImgBGMain.jpg" at scale 2 is "ImgBGMain@2x.jpg", the name Qt gives high-density variants.
QString FileAt(const QString& file, int scale) {
    if (scale == 1)
        return file;
    // Splits at the last dot so that only the extension comes after the suffix.
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return file.left(dot) + QStringLiteral("@%1x").arg(scale) + file.mid(dot);
}

// Checks and writes every picture at the current scale; returns the number of failures.
int WriteAll(const QList<Picture>& pictures, const QString& images) {
    int failures = 0;
    for (const Picture& picture : pictures) {
        // Looks the picture up in Sizes by name; a picture with no row is counted as a failure
        // instead of being written unchecked.
        const Expected* expected = nullptr;
        for (const Expected& e : Sizes)
            if (picture.file == QLatin1String(e.file))
                expected = &e;
        // Check reads the current Scale(), so the same table serves both passes.
        const QString problem =
            expected ? Check(picture, *expected, Scale()) : QStringLiteral("no expected size");
        const QString file = FileAt(picture.file, Scale());
        // A failing picture is reported under its scaled file name and is not written, so any file
        // of that name already in the folder is left as it was.
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(problem));
            ++failures;
            continue;
        }
        const QString path = QDir(images).filePath(file);
        // The extension picks the writer: .jpg goes to WriteJpeg at quality 92, and every other
        // name goes to WriteBmp.
        const bool ok = file.endsWith(QLatin1String(".jpg")) ? WriteJpeg(picture.image, path, 92)
                                                             : WriteBmp(picture.image, path);
        if (!ok) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
            continue;
        }
        // Written files are listed on stdout and problems on stderr, so the two can be read apart.
        std::printf("%-27s %4d x %3d\n", qPrintable(file), picture.image.width(), picture.image.height());
    }
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless the caller has chosen one, so the program runs without a
    // display; this must happen before QGuiApplication is built.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    // The arguments are positional: images folder, then sheet path, then icons folder. Each one
    // not given falls back to a path relative to APWIZ_ART_SOURCE.
    const QStringList args = app.arguments();
    const QString source = QStringLiteral(APWIZ_ART_SOURCE);
    const QString images = args.size() > 1 ? args[1] : source + QStringLiteral("/../images");
    const QString sheetPath = args.size() > 2 ? args[2] : source + QStringLiteral("/contact-sheet.png");
    const QString icons = args.size() > 3 ? args[3] : source + QStringLiteral("/../../packaging/icons");

    // Captions are measured against this font; another one would change every layout.
    if (QFontInfo(Font(12)).family() != QLatin1String("Liberation Sans")) {
        std::fprintf(stderr, "Liberation Sans is not installed (Debian: fonts-liberation2)\n");
        return 1;
    }
    if (!QDir().mkpath(images)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(images));
        return 1;
    }
    // The scale-1 list is kept for the contact sheet, which is drawn after the scale is set back
    // to 1.
    const QList<Picture> pictures = DrawAll();
    int failures = WriteAll(pictures, images);
    // Scale is shared state that the drawing code reads through Scale(). DrawAll must run again
    // after SetScale(2), because the scale-1 images would fail the doubled sizes. The scale is put
    // back to 1 before the icons and the sheet are made.
    SetScale(2);
    failures += WriteAll(DrawAll(), images);
    SetScale(1);
    if (!WriteAppIcons(icons)) {
        std::fprintf(stderr, "cannot write the program's icons in %s\n", qPrintable(icons));
        ++failures;
    }
    if (!ContactSheet(pictures).save(sheetPath, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(sheetPath));
        ++failures;
    }
    // Every step runs even after an earlier failure, so one run reports every problem; any failure
    // makes the exit status 1.
    return failures == 0 ? 0 : 1;
}
