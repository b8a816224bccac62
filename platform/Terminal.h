#pragma once
// The terminal of the command-line program: reading a password without echo, and keeping secrets given on
// the command line out of the process list.
#include <QString>
#include <optional>

namespace Terminal {
// Whether standard input is a terminal (a person types) rather than a pipe or a file.
bool StdinIsTerminal();
// Shows the prompt on the controlling terminal and reads one line with echo off; the echo comes back also
// when the user interrupts. Nothing when there is no terminal or the input ended.
std::optional<QString> ReadSecret(const QString& prompt);
// One line of standard input without its line end; nothing at the end of input.
std::optional<QString> ReadStdinLine();
// Overwrites a command-line argument in place, so that the process list no longer shows it.
void BlankArgument(char* argument);
} // namespace Terminal
