#pragma once
// The settings checker: reads a product's settings file and reports, one line each with the file's line
// number, what the program would not take as meant: unknown sections and keys (with the nearest known name),
// values that cannot be read, replacement pictures that are missing, unreadable or of the wrong size, and
// texts and places that do not fit once the file is applied to every window, laid out offscreen.
#include <QString>
#include <QStringList>

// The findings as "FILE:LINE: text", in line order. Needs a QApplication; g_Var is left loaded from the file.
QStringList CheckIniFindings(const QString& file);
// "--check-ini FILE": prints the findings; 0 when clean, 1 with findings, 2 when the file cannot be read.
int CheckIni(const QString& file);
