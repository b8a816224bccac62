#pragma once
// Every timer and wait of the program gets its interval from here, so tests can compress long waits
// (25 s, 180 s, 300 s) without the program itself ever scaling time.
#include <QTimer>

class CTimerFactory {
public:
    // The interval a timer really runs for a designed interval of `ms`.
    static int Interval(int ms);
    // A timer owned by `parent`, its interval already scaled.
    static QTimer* Create(QObject* parent, int ms, bool singleShot);
    // Arms an existing timer for a designed interval.
    static void Start(QTimer* timer, int ms);

    // Tests only: 0.01 makes a 300 s give-up last 3 s. 1 is real time.
    static void SetScaleForTests(double scale);
    static double Scale();
};
