// The macros the key editor holds: names from the counter, ids, the limit, typed names and removal.
#include "editors/MacroItems.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Prefix that Add puts before the counter's number when it names a new macro.
const QString kPrefix = QStringLiteral("Macro ");

// Builds a list with ids 1, 2, 3... in the order the names are given.
MacroList ListNamed(std::initializer_list<const char16_t*> names)
{
    MacroList list;
    uint16_t id = 1;
    for (const char16_t* name : names) {
        MacroRecord& record = list.records.emplace_back();
        SetMacroName(record, name);
        record.id = id++;
    }
    return list;
}

QStringList Names(const MacroItems& items)
{
    QStringList names;
    for (int i = 0; i < items.Count(); ++i)
        names << items.Name(i);
    return names;
}

TEST(MacroItemsTest, AddSkipsNamesTakenWholeIgnoringCaseAndKeepsCounting)
{
    MacroItems items;
    items.Load(ListNamed({u"macro 2", u"Macro 10"}));
    ASSERT_TRUE(items.Add(kPrefix));
    ASSERT_TRUE(items.Add(kPrefix));
    // Counter 1 gives "Macro 1", which is free because "Macro 10" counts only as a whole name.
    // Counter 2 hits "macro 2" ignoring case and moves on to 3.
    EXPECT_EQ(Names(items), (QStringList{"macro 2", "Macro 10", "Macro 1", "Macro 3"}));
    // Removes "Macro 1"; the next Add still does not reuse the number 1.
    items.SetCurrent(2);
    items.RemoveCurrent();
    ASSERT_TRUE(items.Add(kPrefix));
    EXPECT_EQ(items.Name(items.Current()), QStringLiteral("Macro 4")) << "the counter goes on after a delete";
}

TEST(MacroItemsTest, CounterRestartsWhenAddFindsTheListEmpty)
{
    MacroItems items;
    ASSERT_TRUE(items.Add(kPrefix));
    ASSERT_TRUE(items.Add(kPrefix));
    while (items.Count() > 0) {
        items.SetCurrent(0);
        items.RemoveCurrent();
    }
    // Once the list was empty, the counter starts again at 1.
    ASSERT_TRUE(items.Add(kPrefix));
    EXPECT_EQ(Names(items), QStringList{"Macro 1"});
}

TEST(MacroItemsTest, NewMacroTakesTheSmallestFreeIdAndIsMarkedNew)
{
    MacroItems items;
    MacroList list = ListNamed({u"a", u"b", u"c"});
    list.records[1].id = 5;  // ids 1, 5, 3
    list.records[0].isNew = 1;
    items.Load(list);
    // Load clears the new flag on every record it takes in.
    EXPECT_EQ(items.Records()[0].isNew, 0) << "what the model holds is never new";
    ASSERT_TRUE(items.Add(kPrefix));
    const MacroRecord& added = items.Records().back();
    // Ids in use are 1, 5 and 3, so the smallest free one is 2.
    EXPECT_EQ(added.id, 2);
    EXPECT_EQ(added.isNew, 1);
    EXPECT_EQ(added.cycles, 1);
    EXPECT_EQ(added.count, 0);
    // The added macro is appended and becomes current, at index 3.
    EXPECT_EQ(items.Current(), 3);
    items.ClearNewFlags();
    EXPECT_EQ(items.Records().back().isNew, 0);
}

TEST(MacroItemsTest, HundredMacrosAreTheLimit)
{
    MacroItems items;
    for (int i = 0; i < kMaxMacros; ++i)
        ASSERT_TRUE(items.Add(kPrefix)) << i;
    EXPECT_TRUE(items.Full());
    EXPECT_FALSE(items.Add(kPrefix));
    EXPECT_EQ(items.Count(), kMaxMacros);
    // Ids are handed out 1, 2, 3... in an empty list, so the last id equals the limit.
    EXPECT_EQ(items.Records().back().id, kMaxMacros);
}

TEST(MacroItemsTest, TypedNameCreatesAMacroOnlyInAnEmptyList)
{
    MacroItems items;
    ASSERT_TRUE(items.CreateNamed(u"Jump"));
    EXPECT_EQ(Names(items), QStringList{"Jump"});
    EXPECT_EQ(items.Current(), 0);
    EXPECT_EQ(items.Records()[0].id, 1);
    // A second typed name is refused once the list holds a macro.
    EXPECT_FALSE(items.CreateNamed(u"Other"));
}

// A name longer than the record's field is cut where no surrogate pair is split; nothing after the name
// field changes.
TEST(MacroItemsTest, LongNameIsCutWithoutTouchingTheRecordsOtherFields)
{
    MacroItems items;
    ASSERT_TRUE(items.CreateNamed(u"x"));
    // The emoji's two UTF-16 units start at the last position the field allows, so keeping them
    // would split the pair; the expected name is the n's alone.
    QString name(kMaxMacroNameLength - 1, QLatin1Char('n'));
    name += QString::fromUtf16(u"\U0001F600") + QStringLiteral("tail");
    items.RenameCurrent(name);
    const MacroRecord& record = items.Records()[0];
    EXPECT_EQ(items.Name(0), QString(kMaxMacroNameLength - 1, QLatin1Char('n')));
    EXPECT_EQ(record.cycles, 1);
    EXPECT_EQ(record.id, 1);
    EXPECT_EQ(record.isNew, 1);
}

TEST(MacroItemsTest, RemovingSelectsThePreviousMacroOrTheFirst)
{
    MacroItems items;
    items.Load(ListNamed({u"a", u"b", u"c"}));
    // Removing index 2 selects the previous one, index 1. Removing index 0 selects the new first
    // one, and removing the last one leaves no current macro, -1.
    items.SetCurrent(2);
    items.RemoveCurrent();
    EXPECT_EQ(items.Current(), 1);
    items.SetCurrent(0);
    items.RemoveCurrent();
    EXPECT_EQ(items.Current(), 0);
    EXPECT_EQ(Names(items), QStringList{"b"});
    items.RemoveCurrent();
    EXPECT_EQ(items.Current(), -1);
}

}  // namespace
