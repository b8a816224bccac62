#pragma once
// A throw-away program folder: a settings file and other files beside a program name, as the program finds
// them next to itself.
#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

class CTestFolder {
public:
    // `programName` is the program's file name; the settings file is that name with ".ini".
    explicit CTestFolder(const QString& programName = "apwizard");

    QString ProgramPath() const;
    QString Path(const QString& relative) const;
    void WriteIni(const QByteArray& text) const;
    void WriteFile(const QString& relative, const QByteArray& bytes) const;
    // A picture file of one colour, or of `right` from the middle on; the format follows the extension.
    void WritePicture(const QString& relative, QSize size, const QColor& colour,
                      const QColor& right = {}) const;
    // Loads g_Var from this folder, as the program does at start.
    void LoadSettings() const;

private:
    QTemporaryDir m_Dir;
    QString m_Program;
};
