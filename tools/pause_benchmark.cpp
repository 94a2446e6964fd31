// Measures Pause on the real clock: CPU time used and overshoot past the requested time.
// Usage: pause_benchmark [seconds=10] [runs=5]
#include "core/Waiting.h"
#include "platform/QtPlatform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

// Times Pause on the real clock, once per run, reading this process's CPU clock and a Qt wall
// timer around each call. It prints each run's CPU time and overshoot, then the median of each.
// The Qt platform is installed before any Pause call.
static double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Takes a copy, so the caller's order is kept; with an even count it returns the upper middle
// value, e.g. the third of four.
static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QtPlatform platform;
    InstallPlatform(&platform);
    const float seconds = argc > 1 ? std::strtof(argv[1], nullptr) : 10.0f;
    // Clamped to at least 1, so Median never sees an empty vector; a non-numeric argument gives 0,
    // hence 1.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::vector<double> cpu, overshoot;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer wall;
        const double c0 = CpuSeconds();
        wall.start();
        Pause(seconds);
        const double elapsed = double(wall.nsecsElapsed()) / 1e9;
        cpu.push_back(CpuSeconds() - c0);
        // Negative if Pause returns early.
        overshoot.push_back(elapsed - seconds);
        std::printf("run %d: cpu %.4f s, overshoot %.2f ms\n", i + 1, cpu.back(), overshoot.back() * 1000.0);
    }
    std::printf("Pause(%g) median of %d runs: cpu %.4f s (goal < 0.05), overshoot %.2f ms (goal <= 1)\n",
                seconds, runs, Median(cpu), Median(overshoot) * 1000.0);
    return 0;
}
