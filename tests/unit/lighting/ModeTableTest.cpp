/*
 * Checks how ModeTable turns the mode slots of a configuration block into the list of offered
 * modes. FromList places ids by slot at byte 12 onward, leaving the other slots zero, and the
 * tests then look up items by index and by id: zeros are skipped, repeats and ids without
 * behaviour are kept in slot order, and out-of-range lookups give nullopt or -1.
 */
#include "lighting/ModeTable.h"

#include <gtest/gtest.h>

namespace {

ModeTable FromList(std::initializer_list<std::pair<int, uint8_t>> idsBySlot)
{
    ConfigBlock block;
    for (const auto& [slot, id] : idsBySlot)
        block.bytes[12 + static_cast<std::size_t>(slot)] = id;
    return ModeTable(block);
}

TEST(ModeTableTest, ItemsAreTheNonZeroIdsInTheKeyboardsOrder)
{
    // Holes, a repeated id, an id the program does not know, and the last slot used.
    const ModeTable modes = FromList({{1, 5}, {4, 19}, {5, 5}, {6, 12}, {31, 20}});
    // Slots 0, 2 and 3 are zero and so dropped; the repeated 5 and the unknown 19 both stay as
    // items.
    EXPECT_EQ(modes.Ids(), (std::vector<int>{5, 19, 5, 12, 20}));
    EXPECT_EQ(modes.Count(), 5);
    EXPECT_EQ(modes.IdAt(0), 5);
    EXPECT_EQ(modes.IdAt(4), 20);
    EXPECT_EQ(modes.IdAt(5), std::nullopt);
    EXPECT_EQ(modes.IdAt(-1), std::nullopt);
    // IndexOf returns the first item with that id, and -1 where no item has it.
    EXPECT_EQ(modes.IndexOf(5), 0);  // the first of two
    EXPECT_EQ(modes.IndexOf(12), 3);
    EXPECT_EQ(modes.IndexOf(1), -1);
    EXPECT_TRUE(modes.Offers(19));
    EXPECT_FALSE(modes.Offers(0));
}

TEST(ModeTableTest, AListWithoutIdsOffersNothing)
{
    const ModeTable modes = FromList({});
    EXPECT_EQ(modes.Count(), 0);
    EXPECT_EQ(modes.IdAt(0), std::nullopt);
    // IndexOf(0) is -1 because zero marks an empty slot and is never an item.
    EXPECT_EQ(modes.IndexOf(0), -1);
}

}  // namespace
