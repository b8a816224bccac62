#pragma once
// What a WPS status event from the device means: the texts the WPS page logs and the command-line program
// prints.
#include <QString>
#include <cstdint>

// "Unknown" for codes without a text.
QString WPSStatusText(int32_t status);
