/*
 * Checks the name, id and position helpers for macro records with tables of labelled cases, and
 * streams each label into the failure message so a failing row names itself. The name tests write
 * into a record whose bytes are all set to a marker first, so they can see both what is stored and
 * what is left alone. The id tests build their lists with MakeMacro and give each record an empty
 * name, one cycle and no actions.
 */
#include "MacroFixtures.h"

#include "model/MacroRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(MacroNames, LongNamesAreCutAndNothingAfterTheNameIsTouched)
{
    const std::u16string units249(249, u'a');
    // The high surrogate sits at unit 248 and the low one at unit 249, so a cut after 249 units
    // would split the pair; the expected name drops both units and keeps 248.
    const std::u16string pairAcrossTheCut = std::u16string(248, u'a') + u"\U0001F600";  // 250 units
    const struct {
        const char* what;
        std::u16string name;
        std::u16string stored;
    } cases[] = {
        {"a short name", u"Reload", u"Reload"},
        {"249 units fit", units249, units249},
        {"a longer name is cut to 249 units", std::u16string(300, u'b'), std::u16string(249, u'b')},
        {"a cut never leaves half a surrogate pair", pairAcrossTheCut, std::u16string(248, u'a')},
        {"a pair that fits stays", u"x\U0001F600", u"x\U0001F600"},
    };
    for (const auto& c : cases) {
        auto record = std::make_unique<MacroRecord>();
        // With every byte set to 0xAB, the name field has no terminator unless SetMacroName writes
        // one, and any stray write elsewhere shows up.
        std::memset(record.get(), 0xAB, sizeof(MacroRecord));
        SetMacroName(*record, c.name);
        EXPECT_EQ(MacroName(*record), c.stored) << c.what;
        EXPECT_EQ(record->name[c.stored.size()], u'\0') << c.what << ": terminated";
        const auto* bytes = reinterpret_cast<const uint8_t*>(record.get());
        // Every byte from cycles to the end of the struct counts as lying after the name field,
        // and each one must still hold 0xAB.
        for (std::size_t i = offsetof(MacroRecord, cycles); i < sizeof(MacroRecord); ++i)
            ASSERT_EQ(bytes[i], 0xAB) << c.what << ": byte " << i << " after the name field";
    }
}

TEST(MacroNames, ANameWithoutTerminatorIsBounded)
{
    auto record = std::make_unique<MacroRecord>();
    // No unit is zero, so MacroNameLength must stop at kMaxMacroNameLength instead of reading past
    // the array.
    record->name.fill(u'z');
    EXPECT_EQ(MacroNameLength(*record), kMaxMacroNameLength);
}

TEST(MacroIds, NewMacroTakesTheSmallestFreeId)
{
    const auto listWithIds = [](std::initializer_list<int> ids) {
        MacroList list;
        for (int id : ids)
            list.records.push_back(MakeMacro(id, u"", 1, {}));
        return list;
    };
    MacroList full;
    // Takes every id from kMaxMacros down to 1 in descending order, so NewMacroId finds no free id
    // and must return 0.
    for (int id = kMaxMacros; id >= 1; --id)
        full.records.push_back(MakeMacro(id, u"", 1, {}));
    const struct {
        const char* what;
        MacroList list;
        int expected;
    } cases[] = {
        {"empty list", {}, 1},
        {"a gap is filled first", listWithIds({1, 2, 4}), 3},
        {"order in the list does not matter", listWithIds({3, 1}), 2},
        {"id 1 free", listWithIds({2}), 1},
        {"every id taken", full, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewMacroId(c.list), c.expected) << c.what;
}

TEST(MacroIds, PositionsAndIds)
{
    // Id 2 is at positions 1 and 2, so a lookup by id must return the first match; positions
    // outside 0..2 give id 0.
    const MacroList list{{MakeMacro(5, u"", 1, {}), MakeMacro(2, u"", 1, {}), MakeMacro(2, u"", 1, {})}};
    const struct {
        const char* what;
        int actual;
        int expected;
    } cases[] = {
        {"position of the first macro's id", MacroPositionOfId(list, 5), 0},
        {"the first of two macros with one id", MacroPositionOfId(list, 2), 1},
        {"an id no macro has gives the first position", MacroPositionOfId(list, 9), 0},
        {"id at a position", MacroIdAtPosition(list, 1), 2},
        {"negative position", MacroIdAtPosition(list, -1), 0},
        {"position at the count", MacroIdAtPosition(list, 3), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

}  // namespace
