#pragma once
// A read-only INI file with the semantics of Windows profile files: section and key names are
// case-insensitive, the first occurrence wins, values are trimmed and lose one pair of surrounding double or
// single quotes; lines may end in CR LF, LF or CR.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class CIniFile {
public:
    explicit CIniFile(const QString& fileName);
    // The settings in bytes already read (no file name).
    static CIniFile FromBytes(const QByteArray& bytes);

    const QString& FileName() const { return m_FileName; }
    bool HasKey(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    // The section's lines as "key=value", in file order (first occurrences only).
    QStringList ReadSectionValues(const QString& section) const;

    // Decimal, or hexadecimal with a "0x" or "$" prefix; false for anything else (the caller keeps its
    // default).
    static bool ParseInteger(const QString& text, int& value);
    // UTF-16 LE with its byte-order mark, valid UTF-8 (a BOM is dropped) as such, anything else as
    // Windows-1252.
    static QString DecodeText(const QByteArray& bytes);
    // Paths written for Windows use backslashes as folder separators.
    static QString LocalPath(const QString& iniPath);

private:
    // The table key of `key` in `section`; a line break never occurs in either.
    static QString Slot(const QString& section, const QString& key);
    void Parse(const QString& text);

    QString m_FileName;
    // The values of all sections share one table: a table per section would cost far more memory than its
    // few lines, and a file of many sections could take gigabytes.
    QHash<QString, QStringList> m_Sections; // lower-case name -> keys as written, in file order
    QHash<QString, QString> m_Values;       // Slot(section, key) -> value
};
