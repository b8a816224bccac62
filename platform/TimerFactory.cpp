#include "platform/TimerFactory.h"

#include <cmath>

namespace {
double g_Scale = 1.0;
}

int CTimerFactory::Interval(int ms) {
    if (ms <= 0 || g_Scale == 1.0)
        return ms;
    return std::max(1, static_cast<int>(std::lround(ms * g_Scale)));
}

QTimer* CTimerFactory::Create(QObject* parent, int ms, bool singleShot) {
    auto* timer = new QTimer(parent);
    timer->setSingleShot(singleShot);
    timer->setInterval(Interval(ms));
    return timer;
}

void CTimerFactory::Start(QTimer* timer, int ms) {
    timer->start(Interval(ms));
}

void CTimerFactory::SetScaleForTests(double scale) {
    g_Scale = scale > 0 ? scale : 1.0;
}

double CTimerFactory::Scale() {
    return g_Scale;
}
