/*
 * Passes every requested interval through one process-wide scale and, when a recorder is set,
 * reports the interval before scaling. Scale and recorder are globals shared by every timer the
 * factory touches.
 */
#include "platform/TimerFactory.h"

#include <cmath>

namespace {
double g_Scale = 1.0;
CTimerRecorder g_Recorder;

int Scaled(int ms) {
    // Zero, negative and unscaled intervals pass unchanged; otherwise the result is rounded and at
    // least 1, so 300000 ms at 0.01 gives 3000 and 50 ms at 0.001 gives 1, not 0.
    if (ms <= 0 || g_Scale == 1.0)
        return ms;
    return std::max(1, static_cast<int>(std::lround(ms * g_Scale)));
}

void Record(CTimerRequest::Use how, int ms, const QTimer* timer) {
    if (g_Recorder)
        g_Recorder(CTimerRequest{how, ms, timer});
}
} // namespace

int CTimerFactory::Interval(int ms) {
    Record(CTimerRequest::Use::Waited, ms, nullptr);
    return Scaled(ms);
}

QTimer* CTimerFactory::Create(QObject* parent, int ms, bool singleShot) {
    auto* timer = new QTimer(parent);
    timer->setSingleShot(singleShot);
    timer->setInterval(Scaled(ms));
    Record(CTimerRequest::Use::Created, ms, timer);
    return timer;
}

void CTimerFactory::Start(QTimer* timer, int ms) {
    Record(CTimerRequest::Use::Started, ms, timer);
    timer->start(Scaled(ms));
}

void CTimerFactory::SetScaleForTests(double scale) {
    // A zero or negative scale falls back to real time.
    g_Scale = scale > 0 ? scale : 1.0;
}

double CTimerFactory::Scale() {
    return g_Scale;
}

void CTimerFactory::SetRecorderForTests(CTimerRecorder recorder) {
    g_Recorder = std::move(recorder);
}
