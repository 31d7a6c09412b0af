// Helpers for driving the preview a step at a time and reading which keys a step lit.
#pragma once

#include "lighting/LightingPreview.h"
#include "lighting/PreviewColourTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

inline constexpr RgbColour kWhite = 0xFFFFFF;
// A key lit in a step shows after that step's fade: 255 - 20, or 255 - 30 in mode 14.
inline constexpr int kJustLit = 235;
inline constexpr int kJustLitInShow = 225;

inline LightingState PreviewState(int mode, bool multicolour = false, int direction = 255, RgbColour colour = kWhite)
{
    LightingState state;
    state.mode = mode;
    state.multicolour = multicolour;
    state.direction = direction;
    state.colour = colour;
    return state;
}

// Numbers handed out in turn, then zeros.
inline preview::PreviewRandom ScriptedRandom(std::vector<uint32_t> numbers)
{
    return preview::PreviewRandom([numbers = std::move(numbers), next = size_t{0}]() mutable {
        return next < numbers.size() ? numbers[next++] : 0u;
    });
}

inline std::map<int, RgbColour> StepColours(LightingPreview& preview, const LightingState& state)
{
    const PreviewPaint paint = preview.Step(state);
    EXPECT_EQ(paint, PreviewPaint::Colours) << "mode " << state.mode;
    return preview.Colours();
}

// The keys a white effect shows at the given intensity.
inline std::set<int> KeysAt(const std::map<int, RgbColour>& colours, int intensity)
{
    std::set<int> keys;
    for (const auto& [key, colour] : colours) {
        if (colour == preview::ScaleColour(kWhite, intensity))
            keys.insert(key);
    }
    return keys;
}
