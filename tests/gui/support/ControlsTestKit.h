#pragma once
// Small helpers of the control tests.
#include <QColor>
#include <QImage>
#include <QSize>

// A picture of one colour.
QImage SolidImage(QSize size, QColor colour);
// Delivers what is queued (updates, paints, deferred events), so a test sees the state after them.
void SettleEvents();
