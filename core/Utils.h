#pragma once
// Small helpers shared by the pages and the protocol engine.
#include <QString>
#include <cstdint>

class QComboBox;
class QTreeView;
class QWidget;

// "AA:BB:CC:DD:EE:FF", upper case.
QString MacToStr(const uint8_t* mac);
// Selects the first item whose data (Qt::UserRole) is the numeric code `value`. Without one the selection
// stays as it was and the result is false.
bool SelectComboByValue(QComboBox* combo, int value);
// Every character a hexadecimal digit; true for empty text.
bool IsHexString(const QString& text);
// Focuses `edit` if its window is shown and the edit can take the focus; never fails.
void FocusIfPossible(QWidget* edit);
// The height of a list's column header in pixels, also before the list has been shown; 0 when hidden.
int HeaderHeight(const QTreeView* list);
// Waits `ms` milliseconds while the user interface stays live: handlers, timers and posted messages run
// meanwhile. Sleeps between events instead of polling. Always true.
bool WaitWithMessages(unsigned ms);
