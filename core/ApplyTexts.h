#pragma once
// Captions and layout from the settings file, applied to a form or page and the components it owns.
#include <QString>

class CIniFile;
class QObject;

// The caller holds the settings-file lock for the whole call.
void ApplyTexts(QObject* control, const QString& section, CIniFile& reader);
void ApplyLayout(QObject* control, const QString& baseSection, CIniFile& reader);

// One space before and after a non-empty caption, unless it is already there.
QString& PadCaption(QString& text);
// Integers (decimal or "$" hexadecimal) of a comma- or blank-separated list; stores at most `capacity`,
// returns how many were found.
int ParseIntList(const QString& text, int* values, int capacity);
