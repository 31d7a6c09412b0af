#pragma once

#include "lighting/PreviewKeyTables.h"

#include <array>
#include <cstdint>

namespace preview {

// The fronts of a ripple effect: four bit planes over the key grid, one byte per column and bit r for row
// r. Rows 6 and 7 lie below the grid: a seed there lights nothing until it moves up into the keys.
class PreviewRipples {
public:
    static constexpr int kBelowGrid = 6;

    void Clear();
    // A seed sets its cell in every plane, so it spreads in all four directions.
    void Seed(int column, int row);
    // What any plane holds in the column; 0 for a column outside the grid.
    [[nodiscard]] uint8_t ColumnBits(int column) const;
    // Every set cell moves both one row (down or up, by plane) and one column (left or right), so after t
    // moves a seed has become the diamond of cells t away from it.
    void SpreadDiamond();
    // Two planes move down and two up, none sideways: a seed becomes one light falling down its column
    // (and one rising, which leaves the grid at once from the top row).
    void SpreadVertically();

    // Calls visit(position) for every key under a set bit of any plane; a key two cells wide may come twice.
    template <typename Visit>
    void ForEachKeyUnder(Visit&& visit) const
    {
        for (int column = 0; column < kGridColumns; ++column) {
            const uint8_t bits = ColumnBits(column);
            for (int row = 0; row < kGridRows && (bits >> row) != 0; ++row) {
                if ((bits >> row) & 1u && kGridPositions[row][column] != kNoPosition)
                    visit(kGridPositions[row][column]);
            }
        }
    }

private:
    enum Plane { LeftDown, LeftUp, RightDown, RightUp, kPlaneCount };
    using Columns = std::array<uint8_t, kGridColumns>;

    std::array<Columns, kPlaneCount> m_planes{};
};

}  // namespace preview
