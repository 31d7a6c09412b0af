// Figures for the lighting preview: the time one step of each mode takes (colours computed and handed
// over as the key picture receives them), per mode with multicolour off and on. Painting the keys is the
// window's and is not part of these figures.
#include "lighting/LightingPreview.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <tuple>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWarmUpSteps = 1000;
constexpr int kMeasuredSteps = 20000;  // 1000 s of preview at one step per 50 ms

double Microseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

}  // namespace

int main()
{
    std::printf("%-6s %-11s %10s %10s %10s %10s\n", "mode", "multicolour", "mean us", "p50 us", "p99 us", "max us");
    unsigned long checksum = 0;
    for (int mode : {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 18}) {
        for (bool multicolour : {false, true}) {
            LightingPreview preview;
            LightingState state;
            state.mode = mode;
            state.multicolour = multicolour;
            state.direction = 255;
            state.colour = 0x3366FF;
            for (int i = 0; i < kWarmUpSteps; ++i)
                std::ignore = preview.Step(state);
            std::vector<double> times;
            times.reserve(kMeasuredSteps);
            Clock::duration total{};
            for (int i = 0; i < kMeasuredSteps; ++i) {
                const auto start = Clock::now();
                std::ignore = preview.Step(state);
                const auto took = Clock::now() - start;
                total += took;
                times.push_back(Microseconds(took));
                checksum += preview.Colours().begin()->second;
            }
            std::ranges::sort(times);
            std::printf("%-6d %-11s %10.2f %10.2f %10.2f %10.2f\n", mode, multicolour ? "on" : "off",
                        Microseconds(total) / kMeasuredSteps, times[times.size() / 2], times[times.size() * 99 / 100],
                        times.back());
        }
    }
    // Printed so the steps cannot be optimised away.
    std::printf("checksum %lu\n", checksum);
    return 0;
}
