/*
 * Checks the key image model: how G keys and KeyCodes map to record slots, how records and banks
 * are reset, how the header is rebuilt, and how a TextTable counts the bytes of its texts. The
 * tests address records as one flat array, with bank n starting at record 512*n. Slots 256 to 273
 * of each bank belong to two sets of nine G keys.
 */
#include "MacroFixtures.h"
#include "TextTableBytes.h"

#include "model/KeyImage.h"
#include "model/TextTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(KeySlots, GKeyParameters)
{
    // Slots 256-264 give 0x0301-0x0309 and slots 265-273 give 0x1301-0x1309. For example, slot 273
    // is 265+8, the ninth key of the second set, so it gives 0x1309. Slots 255 and 274 are outside
    // the G keys and give 0.
    const struct {
        const char* what;
        int slot;
        uint16_t expected;
    } cases[] = {
        {"G1 of bank A", 256, 0x0301}, {"G9 of bank A", 264, 0x0309},     {"G1 of bank B", 265, 0x1301},
        {"G9 of bank B", 273, 0x1309}, {"the last catalog slot", 255, 0}, {"past the G keys", 274, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GKeyParameter(c.slot), c.expected) << c.what;
}

TEST(KeySlots, SlotOfCode)
{
    // A keeps its own value. Right Ctrl 0x11D drops to slot 0x9D. G codes from 0x200 land at slot
    // 256 onward (0x211 at 273), up to 0x2FF at 511. 0x300, or any value above 16 bits, gives -1.
    const struct {
        const char* what;
        uint32_t code;
        int expected;
    } cases[] = {
        {"A", 0x1E, 0x1E},
        {"right Ctrl", 0x11D, 0x9D},
        {"G1", 0x200, 256},
        {"G9 of bank B", 0x211, 273},
        {"the last slot of a bank", 0x2FF, 511},
        {"past a bank", 0x300, -1},
        {"not a KeyCode", 0x10000, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeySlotOfCode(c.code), c.expected) << c.what;
}

TEST(KeyRecords, InitGivesBankZeroItsGKeysAndResetGivesOneBankItsOwn)
{
    auto image = std::make_unique<KeyImage>();
    // Filling with 0x5A first means that every field expected to be zero must have been written by
    // InitKeyRecords.
    std::memset(image.get(), 0x5A, sizeof(KeyImage));
    InitKeyRecords(*image);
    for (int record = 0; record < kKeyRecordCount; ++record) {
        const KeyAction& action = image->records[static_cast<std::size_t>(record)];
        // Only bank zero's G-key records get parameters here. GKeyParameter of a record index past
        // 273 is 0, so the G slots of later banks start at 0 too.
        const bool gKeyOfBankZero = record >= 256 && record < 274;
        EXPECT_EQ(action.parameter, gKeyOfBankZero ? GKeyParameter(record) : 0) << "record " << record;
        EXPECT_TRUE(action.type == 0 && action.value == 0 && action.switchMark == 0 && action.reserved == 0)
            << "record " << record;
    }
    EXPECT_EQ(image->header.magic, 0x5A5A) << "the header is not the records' business";

    // Damages bank 1's G1 parameter and slot 7 of banks 1 and 2, then resets only bank 1.
    image->records[512 + 256].parameter = 0;
    image->records[512 + 7].type = kActionDisabled;
    image->records[1024 + 7].type = kActionDisabled;
    ResetBank(image->Bank(1));
    EXPECT_EQ(image->records[512 + 256].parameter, 0x0301);
    EXPECT_EQ(image->records[512 + 273].parameter, 0x1309);
    EXPECT_EQ(image->records[512 + 7].type, kActionDefault);
    EXPECT_EQ(image->records[1024 + 7].type, kActionDisabled) << "other banks are left alone";
}

TEST(KeyImageHeader, RebuiltForMacrosAndTexts)
{
    // The same header comes out whatever it held before, and it depends only on the macro count
    // and the text pool size.
    const struct {
        const char* what;
        int macros;
        uint32_t pool;
        const char* expected;
    } cases[] = {
        {"a new image", 0, 0, "4644 2000 0300 0100 40800000 0008 0000 00000000 00000000 00000000 0000 00 76"},
        {"two macros and ten bytes of texts", 2, 10,
         "4644 2000 0300 0100 4A010100 0008 0200 0A000000 00000000 00000000 0000 00 0E"},
    };
    for (const auto& c : cases) {
        auto image = std::make_unique<KeyImage>();
        // Filling with 0xEE makes any header byte that RebuildKeyImageHeader leaves unwritten show
        // up in the hex.
        std::memset(&image->header, 0xEE, sizeof(KeyImageHeader));
        RebuildKeyImageHeader(*image, c.macros, c.pool);
        std::array<uint8_t, sizeof(KeyImageHeader)> bytes{};
        std::memcpy(bytes.data(), &image->header, bytes.size());
        EXPECT_EQ(ToHex(bytes), NormalHex(c.expected)) << c.what;
    }
}

TEST(TextTables, LengthsCountTheTerminatorAndTheTotalFollows)
{
    TextTable texts;
    texts.Set(3, u"/usr/bin/calc");
    texts.Set(600, u"");
    // The view holds five units, including an embedded NUL, and the stored text stops at that NUL.
    texts.Set(700, std::u16string_view(u"ab\0cd", 5));
    // Indexes kKeyRecordCount and -1 are outside the table; the pool total below shows they add
    // nothing.
    texts.Set(kKeyRecordCount, u"outside");
    texts.Set(-1, u"outside");
    // Lengths count UTF-16 units plus the terminator, at two bytes each. 13 characters plus one is
    // 14 units, or 28 bytes. The empty text is 2 bytes and "ab" is 6, for 36 in all.
    EXPECT_EQ(TextBytes(texts, 3), 28u);
    EXPECT_EQ(TextBytes(texts, 600), 2u) << "an empty text is still a text";
    EXPECT_EQ(texts.Text(700), std::u16string_view(u"ab")) << "a text ends at its first NUL";
    EXPECT_EQ(TextBytes(texts, 4), 0u);
    EXPECT_FALSE(texts.Text(4).has_value());
    EXPECT_EQ(TextPoolBytes(texts), 28u + 2u + 6u);

    texts.Set(3, u"x");
    EXPECT_EQ(TextPoolBytes(texts), 4u + 2u + 6u) << "replacing a text replaces its length";
    // Clearing an absent text a second time changes nothing.
    texts.Clear(600);
    texts.Clear(600);
    EXPECT_EQ(TextPoolBytes(texts), 4u + 6u);
    texts.ClearAll();
    EXPECT_EQ(TextPoolBytes(texts), 0u);
    EXPECT_FALSE(texts.Text(3).has_value());
}

}  // namespace
