#pragma once
// Captions and layout from the settings file, applied to a form or page and the components it owns.
#include <QString>
#include <functional>

class CIniFile;
class QObject;
class QRect;

// The caller holds the settings-file lock for the whole call.
void ApplyTexts(QObject* control, const QString& section, CIniFile& reader);
void ApplyLayout(QObject* control, const QString& baseSection, CIniFile& reader);

// One space before and after a non-empty caption, unless it is already there.
QString& PadCaption(QString& text);
// Integers (decimal or "$" hexadecimal) of a comma- or blank-separated list; stores at most `capacity`,
// returns how many were found.
int ParseIntList(const QString& text, int* values, int capacity);

// What the caption and layout loaders read: the section, the key, the value the component has before the file
// is applied (its built-in one when no file is loaded) and the component. The settings template is written
// from these reads, so it lists exactly the keys the loaders look for.
enum class SettingsKeyKind { WindowCaption, Caption, Column, Place, Visible, AccessibleName };
struct CSettingsRead {
    QString Section;
    QString Key;
    QString Current;
    QObject* Component;
    SettingsKeyKind Kind;
};
using SettingsReadObserver = std::function<void(const CSettingsRead&)>;
// One observer at a time; an empty one ends the watch.
void SetSettingsReadObserver(SettingsReadObserver observer);
// For loaders outside this file (the screen reader's names): tells the observer of a read.
void TellSettingsRead(const CSettingsRead& read);
// A place as the _CtrlPos sections write it: "left,top,width,height".
QString PlaceText(const QRect& place);
