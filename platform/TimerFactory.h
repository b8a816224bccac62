#pragma once
// Every timer and wait of the program gets its interval from here, so tests can compress long waits
// (25 s, 180 s, 300 s) without the program itself ever scaling time, and can see which waits were asked for.
#include <QTimer>
#include <functional>

// One designed interval the program asked for, as a test recorder is told of it.
struct CTimerRequest {
    enum class Use { Created, Started, Waited };
    Use How = Use::Waited;
    int Ms = 0; // as designed, before any scaling
    // The timer created or armed; none for a bare interval (a wait that keeps messages flowing).
    const QTimer* Timer = nullptr;
};
using CTimerRecorder = std::function<void(const CTimerRequest&)>;

class CTimerFactory {
public:
    // The interval a wait or a timer really runs for a designed interval of `ms`.
    static int Interval(int ms);
    // A timer owned by `parent`, its interval already scaled.
    static QTimer* Create(QObject* parent, int ms, bool singleShot);
    // Arms an existing timer for a designed interval.
    static void Start(QTimer* timer, int ms);

    // Tests only: 0.01 makes a 300 s give-up last 3 s. 1 is real time.
    static void SetScaleForTests(double scale);
    static double Scale();
    // Tests only: told of every interval asked for from now on, before it is scaled; none stops it.
    static void SetRecorderForTests(CTimerRecorder recorder);
};
