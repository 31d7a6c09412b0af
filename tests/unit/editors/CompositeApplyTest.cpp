// The key editor's apply on the edit model, as rows of (model before, what the editor chose, model after).
#include "TextTableBytes.h"

#include "editors/CompositeApply.h"
#include "model/Models.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Profile whose bank the editor writes into; the other tests' banks 0 and 2 show that apply also
// reaches keys outside it.
constexpr int kProfile = 1;
// kSlotA and kA share the value 0x1E, so choosing kA for kSlotA gives the key its own code, which
// the "A given itself" case checks.
constexpr int kSlotA = 0x1E;
constexpr KeyCode kA = 0x1E;
constexpr KeyCode kB = 0x30;
constexpr int kSlotG1 = 256;
// A slot that no case opens, used to see what apply does to keys the editor did not touch.
constexpr int kOtherSlot = 0x2C;  // Z, a key the editor did not open

// A macro with one cycle, flagged new or not as the editor's list would hold it.
MacroRecord Macro(uint16_t id, bool isNew)
{
    MacroRecord record{};
    record.id = id;
    record.cycles = 1;
    record.isNew = isNew ? 1 : 0;
    return record;
}

// One row: before prepares the model and may be empty, editorMacros is the editor's macro list,
// choice is what the user chose, and check inspects the model afterwards.
struct Case {
    const char* name;
    int slot;
    std::function<void(Models&)> before;
    std::vector<MacroRecord> editorMacros;
    KeyChoice choice;
    std::function<void(Models&)> check;
};

// The action stored for a slot in the bank of profile kProfile.
KeyAction& Record(Models& models, int slot)
{
    return models.edit.keyImage.Bank(kProfile)[std::size_t(slot)];
}

const std::vector<Case>& Cases()
{
    // Built once on first use and shared by every later call.
    static const std::vector<Case> cases = {
        {"A sends B",
         kSlotA,
         {},
         {},
         KeyChoice{.tab = kActionSingleKey, .capturedKey = kB},
         [](Models& m) {
             EXPECT_EQ(Record(m, kSlotA).type, kActionSingleKey);
             EXPECT_EQ(Record(m, kSlotA).value, kB);
             EXPECT_EQ(Record(m, kSlotA).parameter, 0);
         }},
        {"A given itself keeps its own function",
         kSlotA,
         [](Models& m) {
             // The key starts out sending B with a mark set. Choosing its own key A resets it to
             // the default action but keeps the mark.
             Record(m, kSlotA) = KeyAction{kActionSingleKey, 0, kB, 1, 0};
         },
         {},
         KeyChoice{.tab = kActionSingleKey, .capturedKey = kA},
         [](Models& m) {
             EXPECT_EQ(Record(m, kSlotA).type, kActionDefault);
             EXPECT_EQ(Record(m, kSlotA).switchMark, 1u) << "the picture's mark stays";
         }},
        {"a mouse button on G1 keeps the G-key parameter",
         kSlotG1,
         {},
         {},
         KeyChoice{.tab = kActionSingleKey, .mouseMode = true, .mouseIndex = 2},
         [](Models& m) {
             // Mouse index 2 on the G-key slot stores value 0x173 and parameter 0x0301, while a
             // plain key on slot A stores parameter 0.
             EXPECT_EQ(Record(m, kSlotG1).value, 0x173u);
             EXPECT_EQ(Record(m, kSlotG1).parameter, 0x0301);
         }},
        {"a macro on G1 carries its cycles",
         kSlotG1,
         {},
         {Macro(4, true)},
         KeyChoice{.tab = kActionMacro, .macroCount = 1, .macroId = 4, .cycles = 3},
         [](Models& m) {
             EXPECT_EQ(Record(m, kSlotG1).type, kActionMacro);
             EXPECT_EQ(Record(m, kSlotG1).value, 4u);
             // The chosen cycles, 3, are stored as the key's parameter and the macro id as its
             // value.
             EXPECT_EQ(Record(m, kSlotG1).parameter, 3);
             ASSERT_EQ(m.edit.macros.Count(), 1);
             // The editor's macro was flagged new; the copy placed in the model has the flag
             // cleared.
             EXPECT_EQ(m.edit.macros.records[0].isNew, 0) << "the model never holds new macros";
         }},
        {"the macro tab without macros leaves the default",
         kSlotA,
         {},
         {},
         KeyChoice{.tab = kActionMacro, .macroCount = 0},
         [](Models& m) { EXPECT_EQ(Record(m, kSlotA).type, kActionDefault); }},
        {"a key playing macro 0 gets the first macro",
         kSlotA,
         [](Models& m) {
             // A macro key in bank 0 with value 0: apply resolves it to the first of the editor's
             // macros, id 6, even in a profile the editor did not open.
             m.edit.keyImage.Bank(0)[kOtherSlot] = KeyAction{kActionMacro, 1, 0, 0, 0};
         },
         {Macro(6, false), Macro(2, false)},
         KeyChoice{.tab = kActionDefault},
         [](Models& m) { EXPECT_EQ(m.edit.keyImage.Bank(0)[kOtherSlot].value, 6u); }},
        {"a key playing a deleted macro whose id a new one took falls back",
         kSlotA,
         [](Models& m) {
             // The model's old macro 1 is gone from the editor's list, and a new macro has taken
             // id 1, so a key in bank 2 that played the old one must not silently play the new
             // one.
             m.edit.macros.records.push_back(Macro(1, false));
             m.edit.keyImage.Bank(2)[kOtherSlot] = KeyAction{kActionMacro, 1, 1, 0, 0};
         },
         {Macro(1, true)},
         KeyChoice{.tab = kActionDefault},
         [](Models& m) { EXPECT_EQ(m.edit.keyImage.Bank(2)[kOtherSlot].type, kActionDefault); }},
        {"a key playing a macro that is gone falls back",
         kSlotA,
         [](Models& m) {
             // No macro with id 9 exists in the editor's list, so this key returns to the default
             // action.
             Record(m, kOtherSlot) = KeyAction{kActionMacro, 1, 9, 0, 0};
         },
         {Macro(1, false)},
         KeyChoice{.tab = kActionDefault},
         [](Models& m) { EXPECT_EQ(Record(m, kOtherSlot).type, kActionDefault); }},
        {"multimedia and function store their positions",
         kSlotA,
         {},
         {},
         KeyChoice{.tab = kActionMultimedia, .mediaIndex = 4},
         [](Models& m) {
             // The chosen list position, 4, is stored as the key's value.
             EXPECT_EQ(Record(m, kSlotA).type, kActionMultimedia);
             EXPECT_EQ(Record(m, kSlotA).value, 4u);
         }},
        {"a launch-program key opened and confirmed keeps its program",
         kSlotA,
         [](Models& m) {
             Record(m, kSlotA) = KeyAction{kActionLaunch, 0, 0, 0, 0};
             // A launch key's program is kept in the text pool at profile times kBankSize plus
             // slot.
             m.edit.texts.Set(kProfile * kBankSize + kSlotA, u"/usr/bin/true");
         },
         {},
         KeyChoice{.tab = kActionLaunch},
         [](Models& m) {
             EXPECT_EQ(Record(m, kSlotA).type, kActionLaunch);
             EXPECT_TRUE(m.edit.texts.Text(kProfile * kBankSize + kSlotA).has_value());
         }},
        {"a launch-program key given a function loses its program",
         kSlotA,
         [](Models& m) {
             Record(m, kSlotA) = KeyAction{kActionLaunch, 0, 0, 0, 0};
             m.edit.texts.Set(kProfile * kBankSize + kSlotA, u"/usr/bin/true");
         },
         {},
         KeyChoice{.tab = kActionFunction, .functionIndex = 2},
         [](Models& m) {
             EXPECT_EQ(Record(m, kSlotA).type, kActionFunction);
             EXPECT_EQ(Record(m, kSlotA).value, 2u);
             EXPECT_FALSE(m.edit.texts.Text(kProfile * kBankSize + kSlotA).has_value());
             // Changing away from launch removes the program from the pool entirely, leaving zero
             // bytes of text.
             EXPECT_EQ(TextPoolBytes(m.edit.texts), 0u);
         }},
    };
    return cases;
}

TEST(CompositeApplyTest, ApplyWalk)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A fresh model for every row, so no row sees another's changes.
        auto models = std::make_unique<Models>();
        if (c.before)
            c.before(*models);
        const KeyAction stored = ApplyCompositeEdit(*models, kProfile, c.slot, c.editorMacros, c.choice);
        // The action apply returns must be the one it wrote into the model.
        EXPECT_EQ(stored.type, Record(*models, c.slot).type);
        c.check(*models);
    }
}

}  // namespace
