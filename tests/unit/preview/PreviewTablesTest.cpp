// The preview's tables checked against what they describe: the keyboard's grid, a path over every key,
// rings around the O key, a colour wheel through six corners and pulses built on one ramp.
#include "lighting/PreviewColourTables.h"
#include "lighting/PreviewKeyTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

using namespace preview;

namespace {

// Collecting the key order into a set folds any repeats together, so comparing this set's size
// with kKeyOrder's size shows whether a key appears twice.
std::set<int> OrderKeys()
{
    return {kKeyOrder.begin(), kKeyOrder.end()};
}

// Scans rows top to bottom and columns left to right, so each key's cells come out leftmost first.
// A key that spans two cells gets two entries.
std::map<int, std::vector<GridCell>> CellsOfKeys()
{
    std::map<int, std::vector<GridCell>> cells;
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            if (kGrid[row][column] != kNoKey)
                cells[kGrid[row][column]].push_back({column, row});
        }
    }
    return cells;
}

TEST(PreviewTablesTest, GridAndKeyOrderHoldTheSameKeysAndOnlyWideKeysTakeTwoCells)
{
    EXPECT_EQ(OrderKeys().size(), kKeyOrder.size()) << "a key comes twice in the key order";
    const auto cells = CellsOfKeys();
    std::set<int> gridKeys;
    std::set<int> wideKeys;
    for (const auto& [key, keyCells] : cells) {
        gridKeys.insert(key);
        if (keyCells.size() == 1)
            continue;
        wideKeys.insert(key);
        ASSERT_EQ(keyCells.size(), 2u) << key;
        EXPECT_EQ(keyCells[0].row, keyCells[1].row) << key;
        // This relies on the left-to-right scan in CellsOfKeys: the second cell must sit exactly
        // one column to the right of the first.
        EXPECT_EQ(keyCells[1].column - keyCells[0].column, 1) << key << " takes cells that do not touch";
    }
    EXPECT_EQ(gridKeys, OrderKeys());
    // The grid and the key order must hold the same keys, and only these two keys may take two
    // cells.
    EXPECT_EQ(wideKeys, (std::set<int>{1086, 1120}));
}

TEST(PreviewTablesTest, RingsShareOutEveryKeyOnceGoingOutwardFromTheOKey)
{
    const auto cells = CellsOfKeys();
    const GridCell o = cells.at(kKeyO).front();
    std::multiset<int> ringKeys;
    double innerDistance = -1;
    for (int ring = 0; ring < kRingCount; ++ring) {
        SCOPED_TRACE(ring);
        double distanceSum = 0;
        int count = 0;
        // A ring shorter than its row is padded with kNoKey, so the first kNoKey ends that ring.
        for (int key : kRings[ring]) {
            if (key == kNoKey)
                break;
            ringKeys.insert(key);
            const GridCell cell = cells.at(key).front();
            // The distance is the larger of the column gap and the row gap. For example, a key 3
            // columns and 1 row from O counts as 3, which suits square rings.
            distanceSum += std::max(std::abs(cell.column - o.column), std::abs(cell.row - o.row));
            ++count;
        }
        ASSERT_GT(count, 0);
        // Rings are not exact squares around the key, but each lies farther out than the one inside it.
        EXPECT_GT(distanceSum / count, innerDistance);
        // The next ring's average distance must be strictly greater than this one.
        innerDistance = distanceSum / count;
    }
    EXPECT_EQ(kRings[0][0], kKeyO);
    EXPECT_EQ(std::set<int>(ringKeys.begin(), ringKeys.end()), OrderKeys());
    // The set equality shows every key is on some ring, and the equal sizes show no key is on two
    // rings.
    EXPECT_EQ(ringKeys.size(), OrderKeys().size()) << "a key lies on two rings";
}

TEST(PreviewTablesTest, SparkleOrderLightsAllButFiveKeysOnce)
{
    const std::set<int> neverSparkling = {1067, 1068, 1070, 1112, 1113};
    // Only the entries before the last five count as sparkling keys; the last five are checked
    // separately below.
    const std::set<int> sparkling(kSparkleOrder.begin(), kSparkleOrder.end() - 5);
    EXPECT_EQ(sparkling.size(), kSparkleOrder.size() - 5) << "a key sparkles twice";
    std::set<int> expected;
    std::ranges::set_difference(OrderKeys(), neverSparkling, std::inserter(expected, expected.end()));
    EXPECT_EQ(sparkling, expected);
    // The last five entries all repeat key 1093, one of the keys that already sparkles.
    for (int i = kKeyCount - 5; i < kKeyCount; ++i)
        EXPECT_EQ(kSparkleOrder[i], 1093) << i;
}

TEST(PreviewTablesTest, HueWheelRunsThroughItsSixCornersOneChannelAtATime)
{
    const std::array<RgbColour, 7> corners = {
        ColourOfRgb(255, 0, 0), ColourOfRgb(255, 255, 0), ColourOfRgb(0, 255, 0), ColourOfRgb(0, 255, 255),
        ColourOfRgb(0, 0, 255), ColourOfRgb(255, 0, 255), ColourOfRgb(255, 0, 0),
    };
    for (int segment = 0; segment < 6; ++segment) {
        const auto from = RgbOfColour(corners[segment]);
        const auto to = RgbOfColour(corners[segment + 1]);
        // Starting from the corner means even the first hue of a segment must already have moved
        // the changing channel.
        auto previous = from;
        for (int i = 0; i < kHueSegment; ++i) {
            const int hue = segment * kHueSegment + i;
            SCOPED_TRACE(hue);
            const auto colour = RgbOfColour(kHueWheel[hue]);
            for (int channel = 0; channel < 3; ++channel) {
                if (from[channel] == to[channel])
                    EXPECT_EQ(colour[channel], from[channel]);
                else if (to[channel] > from[channel])
                    EXPECT_GT(colour[channel], previous[channel]);
                else
                    EXPECT_LT(colour[channel], previous[channel]);
            }
            previous = colour;
        }
        // After its kHueSegment steps, each segment must land exactly on the next corner.
        EXPECT_EQ(ColourOfRgb(previous[0], previous[1], previous[2]), corners[segment + 1]) << segment;
    }
    // Hue 0 is one step past red, and hue 191 is red itself, so the wheel closes on its starting
    // corner.
    EXPECT_EQ(kHueWheel[0], ColourOfRgb(255, 1, 0));
    EXPECT_EQ(kHueWheel[191], ColourOfRgb(255, 0, 0));
    // Entries from kHueCount up to 255 repeat the wheel, so a hue one byte wide wraps without a
    // modulo.
    for (int hue = kHueCount; hue < 256; ++hue)
        EXPECT_EQ(kHueWheel[hue], kHueWheel[hue - kHueCount]) << hue;
}

TEST(PreviewTablesTest, PulsesRiseAndFallAlongOneRamp)
{
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(kSymmetricPulse128[i], kSymmetricPulse128[127 - i]) << i;
    // The first half must never fall; with the mirror check above, the second half never rises.
    EXPECT_TRUE(std::ranges::is_sorted(kSymmetricPulse128.begin(), kSymmetricPulse128.begin() + 64));
    EXPECT_EQ(kSymmetricPulse128.front(), 3);
    EXPECT_EQ(kSymmetricPulse128[63], 255);

    // The 96-step pulse is the 128-step one without its 16 dimmest steps at either end.
    for (int i = 0; i < 96; ++i)
        EXPECT_EQ(kSymmetricPulse96[i], kSymmetricPulse128[16 + i]) << i;

    // The attack-decay pulse jumps up, falls back along the same ramp to the 96-step pulse's floor, then
    // dies away below it and stays dark.
    const auto& pulse = kAttackDecayPulse;
    EXPECT_EQ(pulse[0], 0);
    for (int i = 1; i <= 16; ++i)
        EXPECT_GT(pulse[i], pulse[i - 1]) << i;
    EXPECT_EQ(pulse[16], 255);
    // Entries 17 to 63 follow the falling half of the 128-step pulse. For i = 63 that is entry
    // 111, which by symmetry equals entry 16, the first entry of the 96-step pulse, as the next
    // line requires.
    for (int i = 17; i < 64; ++i)
        EXPECT_EQ(pulse[i], kSymmetricPulse128[48 + i]) << i;
    EXPECT_EQ(pulse[63], kSymmetricPulse96.front());
    for (int i = 64; i < 80; ++i) {
        EXPECT_LT(pulse[i], kSymmetricPulse96.front()) << i;
        EXPECT_LE(pulse[i], pulse[i - 1]) << i;
        EXPECT_GT(pulse[i], 0) << i;
    }
    for (int i = 80; i < 128; ++i)
        EXPECT_EQ(pulse[i], 0) << i;
}

}  // namespace
