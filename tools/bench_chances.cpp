// Prints what working out a track's exact chances costs: the time per track, each timed as the
// median of many runs, then the least, median and largest over every legal track.
#include "core/Chances.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main() {
    using Clock = std::chrono::steady_clock;
    std::vector<double> perTrack; // microseconds
    double check = 0;             // used, so that no run is left out by the compiler
    for (int s = 0; s <= 4; ++s)
        for (int d = 0; d <= 4; ++d)
            for (int c = 0; c <= 4; ++c) {
                const int h = 7 - s - d - c;
                if (h < 0 || h > 4) continue;
                const SuitCounts track{0, s, d, c, h};
                std::vector<double> runs;
                for (int k = 0; k < 101; ++k) {
                    const auto start = Clock::now();
                    const RaceChances r = ChancesFor(track);
                    runs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
                    check += r.win[1];
                }
                std::nth_element(runs.begin(), runs.begin() + 50, runs.end());
                perTrack.push_back(runs[50]);
            }
    std::sort(perTrack.begin(), perTrack.end());
    std::printf("exact chances of one track, over all %zu legal tracks (median of 101 runs each):\n",
                perTrack.size());
    std::printf("  min %.1f us, median %.1f us, max %.1f us\n", perTrack.front(),
                perTrack[perTrack.size() / 2], perTrack.back());
    return check > 0 ? 0 : 1;
}
