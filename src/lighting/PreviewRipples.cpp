/*
 * Moves ripple fronts held as four bit planes. Seed sets a cell in every plane, and ColumnBits
 * merges the planes of one column. Each spread moves every plane one row, and SpreadDiamond also
 * moves it one column, so fronts that pass the byte or the grid's edge columns die out.
 */
#include "lighting/PreviewRipples.h"

namespace preview {

namespace {

// Bits moved past row 7 or above row 0 are gone, as they leave the byte.
uint8_t Down(uint8_t bits)
{
    return static_cast<uint8_t>(bits << 1);
}

uint8_t Up(uint8_t bits)
{
    return static_cast<uint8_t>(bits >> 1);
}

}  // namespace

void PreviewRipples::Clear()
{
    m_planes = {};
}

void PreviewRipples::Seed(int column, int row)
{
    // Rows 6 and 7 still fit the byte and are valid seeds below the grid; any other row or column
    // is ignored.
    if (column < 0 || column >= kGridColumns || row < 0 || row > 7)
        return;
    for (Columns& plane : m_planes)
        plane[column] |= static_cast<uint8_t>(1u << row);
}

uint8_t PreviewRipples::ColumnBits(int column) const
{
    if (column < 0 || column >= kGridColumns)
        return 0;
    uint8_t bits = 0;
    for (const Columns& plane : m_planes)
        bits |= plane[column];
    return bits;
}

void PreviewRipples::SpreadDiamond()
{
    // Reading from a copy keeps a bit that has just moved into a column from moving again when the
    // next column reads its neighbour.
    const std::array<Columns, kPlaneCount> old = m_planes;
    for (int column = 0; column < kGridColumns; ++column) {
        const auto right = [&](Plane plane) -> uint8_t {
            return column + 1 < kGridColumns ? old[plane][column + 1] : 0;
        };
        const auto left = [&](Plane plane) -> uint8_t { return column > 0 ? old[plane][column - 1] : 0; };
        // No bit stays in place. A LeftDown bit at column 5 row 2 goes to column 5 row 3 and
        // column 4 row 2, and two spreads later it covers (5,4), (4,3) and (3,2).
        m_planes[LeftDown][column] = Down(old[LeftDown][column]) | right(LeftDown);
        m_planes[LeftUp][column] = Up(old[LeftUp][column]) | right(LeftUp);
        m_planes[RightDown][column] = Down(old[RightDown][column]) | left(RightDown);
        m_planes[RightUp][column] = Up(old[RightUp][column]) | left(RightUp);
    }
}

void PreviewRipples::SpreadVertically()
{
    for (int column = 0; column < kGridColumns; ++column) {
        m_planes[LeftDown][column] = Down(m_planes[LeftDown][column]);
        m_planes[RightDown][column] = Down(m_planes[RightDown][column]);
        m_planes[LeftUp][column] = Up(m_planes[LeftUp][column]);
        m_planes[RightUp][column] = Up(m_planes[RightUp][column]);
    }
}

}  // namespace preview
