// Draws the German product's pictures that carry words, as replacement pictures for its Res_Path folder.
//   apwiz-art-de [FOLDER]        (default: demo/de/res)
#include "art.h"

#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <cstdio>

using namespace art;

namespace {
// Sets all ten Words fields, so no English default from art.h reaches the German pictures. A field
// left out here would fall back to its English text.
Words German() {
    Words words;
    words.mainSubtitle = QStringLiteral("WLAN-N-Access-Point  \u00B7  Einrichtungsassistent");
    words.autorunSubtitle = QStringLiteral("WLAN-N-Access-Point");
    words.disc = QStringLiteral("Installations-CD");
    words.welcome = QStringLiteral("Willkommen");
    words.prompt = QStringLiteral("Wählen Sie, womit Sie beginnen.");
    words.setupWizard = QStringLiteral("Einrichtung");
    words.userGuide = QStringLiteral("Handbuch");
    words.quickGuide = QStringLiteral("Kurzanleitung");
    words.registration = QStringLiteral("Registrierung");
    words.exit = QStringLiteral("Beenden");
    return words;
}
} // namespace

int main(int argc, char** argv) {
    // Keeps any platform the caller already chose and otherwise uses offscreen, so the tool runs
    // without a display. It must be set before QGuiApplication is constructed.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // With no argument, the folder is taken relative to the APWIZ_ART_SOURCE folder.
    const QString folder =
        args.size() > 1 ? args[1] : QStringLiteral(APWIZ_ART_SOURCE) + "/../../demo/de/res";
    // QFontInfo reports the family actually matched, so a substituted font is caught here. Font
    // asks for Liberation Sans for every caption.
    if (QFontInfo(Font(12)).family() != QLatin1String("Liberation Sans")) {
        std::fprintf(stderr, "Liberation Sans is not installed (Debian: fonts-liberation2)\n");
        return 1;
    }
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    // A failed write is counted and the loop goes on, so one unwritable file does not stop the
    // others. Any failure makes the exit code 1. SetScale is never called here, so every picture
    // comes out at scale 1.
    int failures = 0;
    for (const Picture& picture : WordPictures(German())) {
        const QString path = QDir(folder).filePath(picture.file);
        // The file name's extension picks the encoder: .jpg files are written as JPEG at quality
        // 92, and every other name as BMP.
        const bool ok = picture.file.endsWith(QLatin1String(".jpg")) ? WriteJpeg(picture.image, path, 92)
                                                                     : WriteBmp(picture.image, path);
        if (!ok) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
