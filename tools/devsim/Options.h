#pragma once
// The devsim command line.
#include "tools/devsim/DevSim.h"

#include <QStringList>

enum class ParseOutcome { Run, Help, Error };

// args includes the program name first. Help: *message is the help text; Error: what is wrong.
ParseOutcome ParseDevSimOptions(const QStringList& args, DevSimOptions& options, QString* message);
