#pragma once
// The save-file and printer dialogs. Tests answer them instead of a user (FileDialogScript), so no test
// blocks on a modal dialog, and a scripted printer writes a PDF file that the test can read back.
#include <QString>

class QPrinter;
class QWidget;

// The file the user chose, or empty when the dialog was cancelled. `filter` is a description with its
// pattern, as "Text File(*.txt)". A name typed without extension gets `defaultExt`.
QString GetSaveFileName(QWidget* parent, const QString& defaultExt, const QString& filter);
// Lets the user choose and set up `printer`; false when the dialog was cancelled.
bool RunPrintDialog(QWidget* parent, QPrinter& printer);

// Test seam: while scripted, the dialogs show nothing and take the next queued answer; with none queued
// they are cancelled.
namespace FileDialogScript {
void Enable();
// The next save dialog returns `fileName` (empty: cancelled).
void SetNextSaveName(const QString& fileName);
// The next printer dialog chooses a PDF printer writing `pdfPath` (empty: cancelled).
void SetNextPrintFile(const QString& pdfPath);
void Clear();
} // namespace FileDialogScript
