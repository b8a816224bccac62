#pragma once
#include <QString>

// The running program's full file name, with every symlink resolved (a program started through
// /usr/bin/apwizard lives in /usr/lib/apwizard/); readable before the application object exists.
QString ProgramFilePath();

// Where this user's files of the program go when the program's own folder is not theirs to write:
// $XDG_STATE_HOME/apwizard, by default ~/.local/state/apwizard. Not created here.
QString UserStateFolder();

// Whether this process may create files in `folder` (false for a read-only mount too).
bool FolderIsWritable(const QString& folder);
