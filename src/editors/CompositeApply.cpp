#include "editors/CompositeApply.h"

#include "model/Models.h"

#include <algorithm>
#include <mutex>

bool FixMacroAssignments(KeyImage& image, const std::vector<MacroRecord>& macros)
{
    bool changed = false;
    for (KeyAction& record : image.records) {
        if (record.type != kActionMacro)
            continue;
        const uint32_t id = record.value & 0xFFFF;
        if (id == 0) {
            if (!macros.empty()) {
                record.value = macros.front().id;
                changed = true;
            }
            continue;
        }
        const auto found =
            std::find_if(macros.begin(), macros.end(), [id](const MacroRecord& macro) { return macro.id == id; });
        if (found == macros.end() || found->isNew != 0) {
            record.type = kActionDefault;
            changed = true;
        }
    }
    return changed;
}

KeyAction ApplyCompositeEdit(Models& models, int profile, int slot, const std::vector<MacroRecord>& macros,
                             const KeyChoice& choice)
{
    MacroList applied;
    applied.records = macros;
    for (MacroRecord& record : applied.records)
        record.isNew = 0;
    // One scope: a save or an apply copy taken in between would see key records fixed for a macro list the
    // model does not hold yet.
    const std::lock_guard lock(models.editLock);
    static_cast<void>(FixMacroAssignments(models.edit.keyImage, macros));  // the main Apply is enabled anyway
    models.edit.macros = std::move(applied);
    KeyAction& record = models.edit.keyImage.Bank(profile)[std::size_t(slot)];
    if (!MakesAssignment(choice.tab))
        return record;
    // The key no longer launches a program or types a text: its text goes with the old assignment.
    models.edit.texts.Clear(profile * kBankSize + slot);
    record = BuildKeyAction(choice, slot, record);
    return record;
}
