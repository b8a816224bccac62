#pragma once
// The settings template: every section and key the program reads, with its built-in value and a one-line
// comment. The caption and layout keys are what the loaders read while the windows are built; the other keys
// come from the program's key table; the picture names from the shared pictures. Nothing is listed by hand.
#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <utility>

enum class TemplateValue { Text, Number, Place, Picture };

struct CTemplateKey {
    CTemplateKey(QString key, QString def, QString comment)
        : Key(std::move(key)), Default(std::move(def)), Comment(std::move(comment)) {}

    QString Key;
    QString Default;
    QString Comment;
    bool Commented = false; // the default follows something else: writing it would pin it
    TemplateValue Value = TemplateValue::Text;
    QSize PictureSize; // the built-in picture's, for pictures
};

struct CTemplateSection {
    QString Name;
    QList<CTemplateKey> Keys;
    const CTemplateKey* Find(const QString& key) const;
};

class CIniTemplate {
public:
    // Builds every window offscreen from built-in settings (g_Var must hold no settings file) and collects
    // the keys. Needs a QApplication.
    static QList<CTemplateSection> Collect();
    // The settings file text, CR LF lines, UTF-8.
    static QByteArray Write(const QList<CTemplateSection>& sections);
};

// "--ini-template [FILE]": writes the template to FILE, or to standard output. Returns the exit code.
int WriteIniTemplate(const QString& file);
