// Starts two programs alternately and measures, from outside, when each maps its first top-level window on
// the X display, the CPU time its threads had used by then, and how much it holds resident then and once
// settled. Prints each run, then medians and the ratio of the first program to the second. The CPU time
// shifts far less than the wall time when other work shares the machine.
//   bench_startup_watch <runs> <settle ms> <program A> [args...] -- <program B> [args...]
// Run it on an X server of its own (bench/startup uses Xvfb): any window mapped there counts.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

struct Run {
    double MapMs = 0;
    double CpuMs = 0;
    long RssAtMapKb = 0;
    long RssSettledKb = 0;
};

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// Time on a CPU of every thread still running (schedstat: nanoseconds), in ms.
double CpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return 0;
    double ns = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        double onCpu = 0;
        if (stat >> onCpu)
            ns += onCpu;
    }
    closedir(dir);
    return ns / 1e6;
}

// Waits for a MapNotify on the root (a new top-level window shown); false after timeoutMs.
bool WaitForMap(xcb_connection_t* x, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    while (Clock::now() < end) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped)
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        poll(&fd, 1, int(std::max<long>(left, 0)));
    }
    return false;
}

Run Measure(xcb_connection_t* x, char** command, int settleMs) {
    Run run;
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(command[0], command);
        std::perror(command[0]);
        _exit(127);
    }
    if (WaitForMap(x, 20000)) {
        run.MapMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        run.CpuMs = CpuMs(pid);
        run.RssAtMapKb = ResidentKb(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        run.RssSettledKb = ResidentKb(pid);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename F> double MedianOf(const std::vector<Run>& runs, F field) {
    std::vector<double> values;
    for (const Run& run : runs)
        values.push_back(double(field(run)));
    return Median(values);
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s runs settle-ms programA [args] -- programB [args]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int settleMs = std::atoi(argv[2]);
    std::vector<char*> a(argv + 3, argv + argc);
    const auto split = std::find_if(a.begin(), a.end(), [](char* s) { return std::strcmp(s, "--") == 0; });
    if (split == a.end()) {
        std::fprintf(stderr, "no -- between the two programs\n");
        return 2;
    }
    std::vector<char*> b(split + 1, a.end());
    a.erase(split, a.end());
    a.push_back(nullptr);
    b.push_back(nullptr);

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    std::vector<Run> first, second;
    for (int n = 0; n < runs; ++n) {
        for (auto* side : {&first, &second}) {
            const Run run = Measure(x, side == &first ? a.data() : b.data(), settleMs);
            side->push_back(run);
            std::printf(
                "%s run %2d: mapped after %7.1f ms, %6.1f ms CPU, %6ld kB resident then, %6ld kB after "
                "%d ms\n",
                side == &first ? "A" : "B", n + 1, run.MapMs, run.CpuMs, run.RssAtMapKb, run.RssSettledKb,
                settleMs);
            if (run.MapMs == 0) {
                std::fprintf(stderr, "%s never mapped a window\n", (side == &first ? a : b)[0]);
                return 1;
            }
        }
    }
    const double mapA = MedianOf(first, [](const Run& r) { return r.MapMs; });
    const double mapB = MedianOf(second, [](const Run& r) { return r.MapMs; });
    const double cpuA = MedianOf(first, [](const Run& r) { return r.CpuMs; });
    const double cpuB = MedianOf(second, [](const Run& r) { return r.CpuMs; });
    const double rssA = MedianOf(first, [](const Run& r) { return r.RssSettledKb; });
    const double rssB = MedianOf(second, [](const Run& r) { return r.RssSettledKb; });
    std::printf("medians of %d runs each: A mapped after %.1f ms, B after %.1f ms: ratio %.2f\n", runs, mapA,
                mapB, mapA / mapB);
    std::printf("CPU time until mapped: A %.1f ms, B %.1f ms: ratio %.2f\n", cpuA, cpuB, cpuA / cpuB);
    std::printf("resident after %d ms: A %.0f kB, B %.0f kB: ratio %.2f\n", settleMs, rssA, rssB,
                rssA / rssB);
    xcb_disconnect(x);
    return 0;
}
