/*
 * Shows the save and printer dialogs, or in scripted mode answers them from queues that
 * FileDialogScript fills. Each call takes the oldest queued answer, and an empty queue means
 * cancelled. Scripted mode stays on from the first Enable or queued answer until Clear, which also
 * drops unused answers.
 */
#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QQueue>

namespace {
bool g_Scripted = false;
QQueue<QString> g_SaveNames;
QQueue<QString> g_PrintFiles;

// Appends the extension only when a name was chosen and has no suffix: "report" with "txt" becomes
// "report.txt", while "report.csv" and an empty name pass unchanged.
QString WithDefaultExtension(const QString& fileName, const QString& defaultExt) {
    if (fileName.isEmpty() || defaultExt.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + "." + defaultExt;
}

QString AskSaveFileName(QWidget* parent, const QString& defaultExt, const QString& filter) {
    QFileDialog dialog(parent, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultExt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
} // namespace

QString GetSaveFileName(QWidget* parent, const QString& defaultExt, const QString& filter) {
    QString fileName;
    if (g_Scripted)
        fileName = g_SaveNames.isEmpty() ? QString() : g_SaveNames.dequeue();
    else
        fileName = AskSaveFileName(parent, defaultExt, filter);
    // Applied to scripted names too, so tests meet the same extension rule as a user typing in the
    // dialog.
    return WithDefaultExtension(fileName, defaultExt);
}

bool RunPrintDialog(QWidget* parent, QPrinter& printer) {
    if (!g_Scripted) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    const QString pdfPath = g_PrintFiles.isEmpty() ? QString() : g_PrintFiles.dequeue();
    // An empty queued path counts as cancelled; otherwise the printer is switched to PDF output
    // into that file.
    if (pdfPath.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    return true;
}

namespace FileDialogScript {
void Enable() {
    g_Scripted = true;
}
void SetNextSaveName(const QString& fileName) {
    g_Scripted = true;
    g_SaveNames.enqueue(fileName);
}
void SetNextPrintFile(const QString& pdfPath) {
    g_Scripted = true;
    g_PrintFiles.enqueue(pdfPath);
}
void Clear() {
    g_Scripted = false;
    g_SaveNames.clear();
    g_PrintFiles.clear();
}
} // namespace FileDialogScript
