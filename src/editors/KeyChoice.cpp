/*
 * Turns the tabs' choice into a key assignment record, keeping every field the editor does not set
 * from the previous record. It also maps mouse codes to their positions in the mouse list.
 */
#include "editors/KeyChoice.h"

#include "model/KeyLookup.h"

#include <algorithm>

int MouseChoiceIndex(KeyCode code)
{
    const auto found = std::find(kMouseChoiceCodes.begin(), kMouseChoiceCodes.end(), code);
    // The position is the code's offset in kMouseChoiceCodes, so 0x173 gives 2.
    return found == kMouseChoiceCodes.end() ? -1 : int(found - kMouseChoiceCodes.begin());
}

bool MakesAssignment(int tab)
{
    return tab == kActionDefault || tab == kActionSingleKey || tab == kActionMacro || tab == kActionMultimedia ||
           tab == kActionFunction;
}

KeyAction BuildKeyAction(const KeyChoice& choice, int slot, const KeyAction& previous)
{
    // A tab of any other type returns the previous record unchanged, parameter included.
    if (!MakesAssignment(choice.tab))
        return previous;
    KeyAction action = previous;
    action.type = static_cast<uint16_t>(choice.tab);
    action.parameter = GKeyParameter(slot);
    // The value is zeroed first, so the default type never carries an old value.
    action.value = 0;
    switch (choice.tab) {
    case kActionSingleKey:
        if (choice.mouseMode) {
            action.value =
                kMouseChoiceCodes[std::size_t(std::clamp(choice.mouseIndex, 0, int(kMouseChoiceCodes.size()) - 1))];
        } else {
            action.value = choice.capturedKey;
            // A key given its own code keeps its own function.
            if (choice.capturedKey == kNoKey || CatalogRow(choice.capturedKey) == slot)
                action.type = kActionDefault;
        }
        break;
    case kActionMacro:
        // With no macros, the key falls back to the default type. Otherwise the cycle count
        // replaces the slot parameter.
        if (choice.macroCount == 0) {
            action.type = kActionDefault;
        } else {
            action.value = static_cast<uint32_t>(choice.macroId);
            action.parameter = static_cast<uint16_t>(choice.cycles);
        }
        break;
    case kActionMultimedia:
        action.value = static_cast<uint32_t>(choice.mediaIndex);
        break;
    case kActionFunction:
        action.value = static_cast<uint32_t>(choice.functionIndex);
        break;
    default:
        break;
    }
    return action;
}
