#pragma once
// Modal message boxes. A program that nobody can answer (the command-line program) turns them into lines on
// standard error. Tests script the answers instead of clicking (SetNextAnswer), and can read what was shown,
// so no test ever blocks on a real modal box.
#include <QString>
#include <QStringList>

class QWidget;

enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };
enum class MsgButtons { Ok, YesNo };
enum class MsgIcon { None, Information, Question, Warning };

int MessageBox(QWidget* parent, const QString& text, const QString& caption, MsgButtons buttons,
               MsgIcon icon);

// Where nobody can answer: no box is shown, each answers its stated default, OK, or No to a question (the
// answer that changes nothing), and its text goes to standard error as the line "<program>: <text>" (the
// text alone when no program is named).
namespace MessageBoxMode {
void SetNonInteractive(const QString& program);
void SetInteractive();
bool NonInteractive();
} // namespace MessageBoxMode

// Test seam (tests only; it takes precedence over the non-interactive mode): while answers are queued,
// MessageBox shows nothing and returns the next answer.
namespace MessageBoxScript {
// Answers every box with its default (No, or OK) until Clear; queued answers come first.
void Enable();
void SetNextAnswer(int answer);
void Clear();
bool Active();
// Every text shown (or answered from the script) since the last Clear, oldest first.
QStringList Shown();
} // namespace MessageBoxScript
