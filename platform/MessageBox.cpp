#include "platform/MessageBox.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QQueue>
#include <QSpacerItem>
#include <cstdio>

namespace {
QQueue<int> g_Answers;
QStringList g_Shown;
bool g_Scripted = false;
bool g_NonInteractive = false;
QString g_Program; // names the lines on standard error

// Window managers cut a title that is wider than the window; the box's own layout only knows its text.
// The room kept beside the title is for the window manager's icon and buttons. Called last: setting the icon
// lays the box out anew.
void FitTitle(QMessageBox& box, const QString& caption) {
    const int room = 160;
    const int width = QFontMetrics(box.font()).horizontalAdvance(caption) + room;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
}
} // namespace

int MessageBox(QWidget* parent, const QString& text, const QString& caption, MsgButtons buttons,
               MsgIcon icon) {
    g_Shown.append(text);
    const int byDefault = buttons == MsgButtons::YesNo ? IDNO : IDOK;
    if (g_Scripted)
        return g_Answers.isEmpty() ? byDefault : g_Answers.dequeue();
    if (g_NonInteractive) {
        const QString line = g_Program.isEmpty() ? text : g_Program + ": " + text;
        std::fprintf(stderr, "%s\n", qPrintable(line));
        std::fflush(stderr);
        return byDefault;
    }

    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    }
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        FitTitle(box, caption);
        return box.exec() == QMessageBox::No ? IDNO : IDYES;
    }
    box.setStandardButtons(QMessageBox::Ok);
    FitTitle(box, caption);
    box.exec();
    return IDOK;
}

namespace MessageBoxMode {
void SetNonInteractive(const QString& program) {
    g_NonInteractive = true;
    g_Program = program;
}
void SetInteractive() {
    g_NonInteractive = false;
}
bool NonInteractive() {
    return g_NonInteractive;
}
} // namespace MessageBoxMode

namespace MessageBoxScript {
void Enable() {
    g_Scripted = true;
}
void SetNextAnswer(int answer) {
    g_Scripted = true;
    g_Answers.enqueue(answer);
}
void Clear() {
    g_Scripted = false;
    g_Answers.clear();
    g_Shown.clear();
}
bool Active() {
    return g_Scripted;
}
QStringList Shown() {
    return g_Shown;
}
} // namespace MessageBoxScript
