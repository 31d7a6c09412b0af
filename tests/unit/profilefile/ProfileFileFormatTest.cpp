// The profile file's bytes: the header a new file gets, every check a file must pass, and what a file
// carries through a write and a read.
#include "MacroFixtures.h"
#include "TextTableBytes.h"

#include "model/ProfileFileFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Slot indexes within a bank. Text slots add 512 per bank, so bank 2's F1 text is 2 * 512 +
// kSlotF1.
constexpr int kSlotF1 = 0x3B;
constexpr int kSlotF2 = 0x3C;
constexpr int kSlotA = 0x1E;

std::unique_ptr<ProfileImage> NewImage()
{
    auto image = std::make_unique<ProfileImage>();
    NewProfileImage(*image);
    return image;
}

// A failed encode is reported through EXPECT, and whatever bytes were produced are still returned.
std::vector<uint8_t> Encode(ProfileImage& image)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(EncodeProfileFile(image, bytes));
    return bytes;
}

std::vector<uint8_t> NewFileBytes()
{
    return Encode(*NewImage());
}

// The check byte is the low 8 bits of the sum of header bytes 0 to 30. Tests that change a header
// field call this so that only the field itself can be the cause of rejection.
void FixCheckByte(std::vector<uint8_t>& bytes)
{
    unsigned sum = 0;
    for (int i = 0; i < 31; ++i)
        sum += bytes[static_cast<std::size_t>(i)];
    bytes[31] = static_cast<uint8_t>(sum);
}

// Writes little-endian, low byte first. PutU32 builds on this by writing the low half first.
void PutU16(std::vector<uint8_t>& bytes, std::size_t at, uint16_t value)
{
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void PutU32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value)
{
    PutU16(bytes, at, static_cast<uint16_t>(value));
    PutU16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

KeyAction& Record(ProfileImage& image, int bank, int slot)
{
    return image.keyImage.Bank(bank)[static_cast<std::size_t>(slot)];
}

TEST(ProfileFileBytes, NewFileIsTheBareKeyImage)
{
    const std::vector<uint8_t> bytes = NewFileBytes();
    // A file with no macros and no texts is 32832 bytes: a 64-byte header followed by 2048 records
    // of 16 bytes.
    ASSERT_EQ(bytes.size(), 32832u);
    EXPECT_EQ(ToHex(std::span(bytes).first(64)),
              NormalHex("4644 2000 0300 0100 40800000 0008 0000 00000000 00000000 00000000 0000 00 76"
                        "4B482000 20800000 04000002 00000000 450C0450 4F1C0E00 00000000 00000000"));
    // G1 of bank A carries its parameter; the first record of bank 3 is zero.
    EXPECT_EQ(ToHex(std::span(bytes).subspan(64 + 256 * 16, 16)), NormalHex("0000 0103 00000000 00000000 00000000"));
    // Bank 3 starts 1536 records in (3 banks of 512), and its first record is checked at that
    // offset.
    EXPECT_EQ(ToHex(std::span(bytes).subspan(64 + 1536 * 16 + 256 * 16, 16)),
              NormalHex("00000000000000000000000000000000"));

    EXPECT_EQ(CheckProfileHeader(bytes), ProfileCheck::Valid);
    auto image = std::make_unique<ProfileImage>();
    EXPECT_EQ(DecodeProfileFile(bytes, *image), ProfileCheck::Valid);
    EXPECT_EQ(image->macros.Count(), 0);
    EXPECT_EQ(TextPoolBytes(image->texts), 0u);
}

TEST(ProfileFileBytes, HeaderChecks)
{
    const struct {
        const char* what;
        std::size_t at;
        int width;
        uint32_t value;
        bool fixCheckByte;
        ProfileCheck expected;
    } cases[] = {
        {"magic", 0, 2, 0x4447, true, ProfileCheck::Magic},
        {"header length", 2, 2, 33, true, ProfileCheck::HeaderLength},
        {"two profiles", 4, 2, 2, true, ProfileCheck::ProfileCount},
        {"format version 2", 6, 2, 2, true, ProfileCheck::FormatVersion},
        {"total below a key image", 8, 4, 32831, true, ProfileCheck::TotalTooSmall},
        {"key record count", 12, 2, 2047, true, ProfileCheck::KeyRecordCount},
        {"flag 2", 30, 1, 2, true, ProfileCheck::Flag},
        {"flag 1 is allowed", 30, 1, 1, true, ProfileCheck::Valid},
        {"reserved bytes are not looked at", 20, 4, 0xDEADBEEF, true, ProfileCheck::Valid},
        {"total one more than the parts", 8, 4, 32833, true, ProfileCheck::TotalMismatch},
        {"pool length without its bytes in the total", 16, 4, 2, true, ProfileCheck::TotalMismatch},
        {"a reserved byte changed, check byte not fixed", 24, 1, 1, false, ProfileCheck::CheckByte},
        {"check byte off by one", 31, 1, 0x77, false, ProfileCheck::CheckByte},
    };
    // Each case starts from a fresh new file, so only one field differs from a valid header at a
    // time.
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = NewFileBytes();
        if (c.width == 1)
            bytes[c.at] = static_cast<uint8_t>(c.value);
        else if (c.width == 2)
            PutU16(bytes, c.at, static_cast<uint16_t>(c.value));
        else
            PutU32(bytes, c.at, c.value);
        if (c.fixCheckByte)
            FixCheckByte(bytes);
        EXPECT_EQ(CheckProfileHeader(bytes), c.expected) << c.what;
    }
}

TEST(ProfileFileBytes, AnyHeaderByteChangedWithoutItsCheckByteIsRejected)
{
    for (std::size_t at = 0; at < 31; ++at) {
        std::vector<uint8_t> bytes = NewFileBytes();
        // Every one of bytes 0 to 30 is covered, including the reserved ones that are not
        // otherwise read, so even a one-bit change must be caught, if only by the check byte.
        bytes[at] ^= 0x01;
        EXPECT_NE(CheckProfileHeader(bytes), ProfileCheck::Valid) << "byte " << at;
    }
}

TEST(ProfileFileBytes, CountsAndLengthsThatAddUpCanStillBeRejected)
{
    const struct {
        const char* what;
        uint16_t macroCount;
        uint32_t poolLength;
        uint32_t total;
        ProfileCheck expected;
    } cases[] = {
        {"101 macros", 101, 0, 32832 + 101 * 16512, ProfileCheck::MacroCount},
        {"100 macros", 100, 0, 32832 + 100 * 16512, ProfileCheck::Valid},
        // 32832 + 16512 + pool wraps a 32-bit sum round to 32832.
        {"a pool that wraps the sum", 1, 0xFFFFBF80, 32832, ProfileCheck::TotalMismatch},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = NewFileBytes();
        // Total, macro count and pool length are written together so that the sums agree and only
        // the count or the overflow is left to reject.
        PutU32(bytes, 8, c.total);
        PutU16(bytes, 14, c.macroCount);
        PutU32(bytes, 16, c.poolLength);
        FixCheckByte(bytes);
        EXPECT_EQ(CheckProfileHeader(bytes), c.expected) << c.what;
    }
}

TEST(ProfileFileBytes, ContentThatDoesNotMatchItsHeaderIsRejectedAndLeavesTheImage)
{
    auto source = NewImage();
    Record(*source, 0, kSlotF1).type = kActionLaunch;
    source->texts.Set(0 + kSlotF1, u"ab");
    source->macros.records = {MakeMacro(1, u"M", 1, {Down(0x1E, 10)})};
    const std::vector<uint8_t> good = Encode(*source);
    // The text pool follows the key image and the single 16512-byte macro record.
    const std::size_t poolAt = 32832 + 16512;
    // A record's text offset sits 4 bytes into its 16-byte record.
    const std::size_t f1ValueAt = 64 + kSlotF1 * 16 + 4;

    const std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
    std::vector<uint8_t> offsetPastPool = good;
    // The pool holds only "ab" with its terminator, 6 bytes, so offset 6 points at the pool's end.
    PutU32(offsetPastPool, f1ValueAt, 6);
    std::vector<uint8_t> unterminated = good;
    // Bytes 4 and 5 of the pool are the terminator of "ab". Overwriting them leaves the text
    // running to the pool's end with no terminator.
    PutU16(unterminated, poolAt + 4, u'c');
    std::vector<uint8_t> launchKeyOfNoFile = NewFileBytes();  // its empty pool holds no text at all
    PutU16(launchKeyOfNoFile, 64 + kSlotF2 * 16, kActionLaunch);

    const struct {
        const char* what;
        const std::vector<uint8_t>& bytes;
        ProfileCheck expected;
    } cases[] = {
        {"one byte short of the total", truncated, ProfileCheck::Truncated},
        {"only the key image of a file with a macro", std::vector<uint8_t>(good.begin(), good.begin() + 32832),
         ProfileCheck::Truncated},
        {"text offset at the end of the pool", offsetPastPool, ProfileCheck::TextOutsidePool},
        {"text whose terminator is missing", unterminated, ProfileCheck::TextOutsidePool},
        {"launch key in a file without a pool", launchKeyOfNoFile, ProfileCheck::TextOutsidePool},
    };
    for (const auto& c : cases) {
        auto image = NewImage();
        // The image is filled with values unlike the new file's, so a decode that wrote anything
        // before failing would show up in the checks below.
        Record(*image, 1, kSlotA).type = kActionDisabled;
        image->texts.Set(kSlotF2, u"kept");
        EXPECT_EQ(DecodeProfileFile(c.bytes, *image), c.expected) << c.what;
        EXPECT_EQ(Record(*image, 1, kSlotA).type, kActionDisabled) << c.what;
        EXPECT_EQ(image->macros.Count(), 0) << c.what;
        EXPECT_EQ(image->texts.Text(kSlotF2), std::u16string_view(u"kept")) << c.what;
    }
}

TEST(ProfileFileBytes, TextsGoToThePoolInRecordOrderWithTheirOffsets)
{
    auto image = NewImage();
    Record(*image, 2, kSlotF1).type = kActionTextBlock;
    image->texts.Set(2 * 512 + kSlotF1, u"c");
    Record(*image, 0, kSlotF2).type = kActionLaunch;
    image->texts.Set(kSlotF2, u"ab");
    Record(*image, 1, kSlotF1).type = kActionLaunch;  // a launch key without a text gets an empty one
    image->texts.Set(kSlotA, u"not a text key");      // kept in memory, not stored

    const std::vector<uint8_t> bytes = Encode(*image);
    // The pool holds "ab" plus terminator (6 bytes), an empty text (2 bytes) and "c" plus
    // terminator (4 bytes), stored as 16-bit units in bank order, not in the order they were set.
    ASSERT_EQ(bytes.size(), 32832u + 12);
    EXPECT_EQ(ToHex(std::span(bytes).last(12)), NormalHex("6100 6200 0000 0000 6300 0000"));
    // The header's total becomes 32832 + 12, and its pool length becomes 12.
    EXPECT_EQ(ToHex(std::span(bytes).subspan(8, 12)), NormalHex("4C800000 0008 0000 0C000000"));
    // Encoding writes each text's pool offset back into its record in the image: 0, 6 and 8.
    EXPECT_EQ(Record(*image, 0, kSlotF2).value, 0u);
    EXPECT_EQ(Record(*image, 1, kSlotF1).value, 6u);
    EXPECT_EQ(Record(*image, 2, kSlotF1).value, 8u);

    auto read = std::make_unique<ProfileImage>();
    ASSERT_EQ(DecodeProfileFile(bytes, *read), ProfileCheck::Valid);
    EXPECT_EQ(read->texts.Text(kSlotF2), std::u16string_view(u"ab"));
    EXPECT_EQ(read->texts.Text(512 + kSlotF1), std::u16string_view(u""));
    EXPECT_EQ(read->texts.Text(1024 + kSlotF1), std::u16string_view(u"c"));
    // The text for slot A was not stored because its record is not a text action, so the read
    // image has none.
    EXPECT_FALSE(read->texts.Text(kSlotA).has_value());
    EXPECT_EQ(TextPoolBytes(read->texts), 12u);
}

TEST(ProfileFileBytes, OddTextOffsetsAndBytesAfterTheTotalAreTolerated)
{
    auto image = NewImage();
    Record(*image, 0, kSlotF1).type = kActionLaunch;
    image->texts.Set(kSlotF1, u"x");
    Record(*image, 0, kSlotF2).type = kActionTextBlock;
    image->texts.Set(kSlotF2, u"yz");
    std::vector<uint8_t> bytes = Encode(*image);
    PutU32(bytes, 64 + kSlotF2 * 16 + 4, 5);  // 4 with the ignored low bit set
    // Extra bytes past the header's total must not cause rejection.
    bytes.insert(bytes.end(), {0xAB, 0xCD, 0xEF});

    auto read = std::make_unique<ProfileImage>();
    ASSERT_EQ(DecodeProfileFile(bytes, *read), ProfileCheck::Valid);
    EXPECT_EQ(read->texts.Text(kSlotF2), std::u16string_view(u"yz"));
}

TEST(ProfileFileBytes, WhatAFileCarries)
{
    auto image = NewImage();
    image->keyImage.descriptorBlock[3] = 0x12345678;
    Record(*image, 0, kSlotA) = {kActionSingleKey, 0, 0x30, 1, 0};
    Record(*image, 1, kSlotA) = {kActionMacro, 3, 2, 0, 0};
    Record(*image, 2, 256) = {kActionMultimedia, 0x0301, 6, 0, 0};
    Record(*image, 3, kSlotF1) = {kActionFunction, 0, 4, 0, 0};  // bank 3 is carried as it is
    image->macros.records = {MakeMacro(1, u"One", 1, {Down(0x1E, 10), Up(0x1E, 0)}),
                             MakeMacro(2, u"Two", 255, {Down(0x171, 2000)})};
    Record(*image, 2, kSlotF2).type = kActionLaunch;
    image->texts.Set(1024 + kSlotF2, u"/usr/bin/true");
    const std::vector<uint8_t> bytes = Encode(*image);

    // Read over an image that holds what another file gave it: nothing of that may stay.
    auto read = NewImage();
    // Three old macros and an old text must all disappear once the new file is read over them.
    read->macros.records = {MakeMacro(5, u"Old", 1, {Down(0x1E, 10)}), MakeMacro(6, u"Older", 1, {}),
                            MakeMacro(7, u"Oldest", 1, {})};
    read->texts.Set(kSlotF1, u"/usr/bin/old");
    ASSERT_EQ(DecodeProfileFile(bytes, *read), ProfileCheck::Valid);
    // The whole key image must match byte for byte, including the descriptor block and bank 3.
    EXPECT_EQ(std::memcmp(&read->keyImage, &image->keyImage, sizeof(KeyImage)), 0);
    EXPECT_EQ(read->texts.Text(kSlotF1), std::nullopt);
    EXPECT_EQ(TextPoolBytes(read->texts), TextPoolBytes(image->texts));
    ASSERT_EQ(read->macros.Count(), 2);
    EXPECT_EQ(std::memcmp(read->macros.records.data(), image->macros.records.data(), 2 * sizeof(MacroRecord)), 0);
    EXPECT_EQ(read->texts.Text(1024 + kSlotF2), std::u16string_view(u"/usr/bin/true"));

    std::vector<uint8_t> again;
    ASSERT_TRUE(EncodeProfileFile(*read, again));
    // Encoding the read image must reproduce the first file exactly, so a write and a read change
    // nothing.
    EXPECT_EQ(again, bytes);
}

TEST(ProfileFileBytes, AnImageThatCannotBeAFileIsNotEncoded)
{
    auto image = NewImage();
    // 101 macros is one more than the header check accepts, so no file is produced.
    image->macros.records.resize(101);
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(EncodeProfileFile(*image, bytes));
}

}  // namespace
