/*
 * Sets the one application font and style sheet, and installs Qt's own translations for the chosen
 * locale.
 */
#include "core/AppLook.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
// Group boxes keep their caption on the frame line, over the page background, as the pictures expect.
const char kStyle[] = R"(
QGroupBox {
    border: 1px solid #A9B8C8;
    border-radius: 3px;
    margin-top: 7px;
    background: rgba(255, 255, 255, 110);
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 10px;
    padding: 0px 0px;
    color: #1F3B5C;
}
)";
} // namespace

void ApplyApplicationLook(QApplication& app) {
    QFont font("Liberation Sans");
    // Pixel size rather than point size, so the font does not follow the screen's DPI.
    font.setPixelSize(12);
    app.setFont(font);
    app.setStyleSheet(kStyle);
}

bool LoadQtTranslations(QApplication& app, const QString& language) {
    const QLocale locale = language.isEmpty() ? QLocale::system() : QLocale(language);
    // The default locale is set even when no translation loads. The app owns the translator, which
    // is deleted again on failure.
    QLocale::setDefault(locale);
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}
