// CPU time spent inside one WaitWithMessages: the wait must sleep between events, not poll, so an idle wait
// of 3000 ms (the pause the pages make around a configuration read) costs next to nothing.
//   bench_wait [ms]   default 3000; prints wall and CPU time and the share of one core
#include "core/Utils.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const unsigned ms = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 3000;

    const auto wallStart = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    const bool result = WaitWithMessages(ms);
    const std::clock_t cpuEnd = std::clock();
    const auto wallEnd = std::chrono::steady_clock::now();

    const double cpuMs = 1000.0 * static_cast<double>(cpuEnd - cpuStart) / CLOCKS_PER_SEC;
    const double wallMs = std::chrono::duration<double, std::milli>(wallEnd - wallStart).count();
    std::printf("WaitWithMessages(%u): %.1f ms wall, %.3f ms CPU, %.3f %% of a core\n", ms, wallMs, cpuMs,
                wallMs > 0 ? 100.0 * cpuMs / wallMs : 0.0);
    // The smoke run checks the result and that the wait really waited, never the CPU share.
    return result && wallMs >= ms ? 0 : 1;
}
