#pragma once
#include <QString>

// The running program's full file name; readable before the application object exists.
QString ProgramFilePath();
