/*
 * Writes the applied model to the keyboard and decides whether a macro may be deleted.
 * WriteKeyTables sizes and encodes the macro buffer first, keeping names only when they fit. It
 * then builds one key table per profile from ProfilesToWrite and sends everything as one series
 * while counting reports for progress. MacroInUse scans the edit model's banks under the edit lock
 * and asks the user only after releasing it.
 */
#include "model/KeyTables.h"

#include "device/CommandSet.h"
#include "model/ConfigBlock.h"
#include "model/KeyTableCodec.h"
#include "storage/Localisation.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

std::vector<int> ProfilesToWrite(bool all)
{
    if (all)
        return {0, 1, 2};
    const int current = CurrentProfile();
    // A negative current profile means unknown, and the empty list makes the write send nothing.
    return current >= 0 ? std::vector<int>{current} : std::vector<int>{};
}

KeyboardWrite WriteKeyTables(Models& models, Prompts& prompts, bool all, const SeriesProgress& progress)
{
    const std::lock_guard lock(models.appliedLock);

    const MacroBufferSizes sizes = MacroBufferSize(models);
    // A negative capacity counts as zero, so any nonempty buffer is then too long.
    const auto capacity = static_cast<std::size_t>(std::max(0, models.presence.MacroCapacity()));
    if (sizes.withoutNames > capacity) {
        prompts.Message(LoadText(u"EXTRA_MACRO_TOO_LONG"));
        return KeyboardWrite::NothingSent;
    }
    // For example, with a capacity of 1000 bytes, a buffer of 1200 with names and 800 without
    // sends 800 bytes without names.
    const bool withNames = sizes.withNames <= capacity;
    std::vector<uint8_t> buffer;
    try {
        buffer.resize(withNames ? sizes.withNames : sizes.withoutNames);
    } catch (const std::bad_alloc&) {
        return KeyboardWrite::NothingSent;
    }
    if (!EncodeMacroBuffer(models, buffer, withNames))
        return KeyboardWrite::NothingSent;

    const std::vector<int> profiles = ProfilesToWrite(all);
    if (profiles.empty())
        return KeyboardWrite::NothingSent;
    const KeyTable defaultTable = models.presence.DefaultKeyTable();
    std::vector<KeyTable> tables;
    for (int profile : profiles)
        tables.push_back(BuildKeyTable(models.applied.keyImage.Bank(profile), models.applied.macros, defaultTable));

    // Begin and end, plus every buffer chunk, plus the chunks of each table: a 3-chunk buffer and
    // one profile plan 5 + ChunkCount(kKeyTableSize).
    const int planned = 2 + ChunkCount(buffer.size()) + static_cast<int>(profiles.size()) * ChunkCount(kKeyTableSize);
    int sent = 0;
    const ChunkSent reportSent = [&sent, planned, &progress] {
        ++sent;
        if (progress)
            progress(sent, planned);
    };

    // Step 0 is the macro buffer, then one key table a step.
    const int result = SendSeries(
        1 + static_cast<int>(profiles.size()),
        [&](int step) {
            if (step == 0)
                return WriteMacroBuffer(buffer, reportSent);
            // Step k sends the table of profiles[k-1], in the order the tables were built.
            const auto at = static_cast<std::size_t>(step - 1);
            return WriteKeyTable(tables[at], profiles[at], reportSent);
        },
        reportSent);
    if (result != kCommandOk)
        return KeyboardWrite::Failed;

    if (!withNames)
        prompts.Message(LoadText(u"EXTRA_PROFILE_SPACE_TIGHT"));
    return KeyboardWrite::Written;
}

bool MacroInUse(Models& models, const MacroRecord& macro, Prompts& prompts)
{
    // A macro marked new is allowed without looking at any key.
    if (macro.isNew == 1)
        return true;
    // Every profile's keys count: a delete renumbers the macros of all three key tables.
    bool inUse = false;
    {
        const std::lock_guard lock(models.editLock);
        for (int bank = 0; bank < kProfileCount && !inUse; ++bank) {
            const ConstKeyBank records = std::as_const(models.edit.keyImage).Bank(bank);
            inUse = std::any_of(records.begin(), records.end(), [&macro](const KeyAction& action) {
                // Play-macro records keep the macro id in the low 16 bits of value.
                return action.type == kActionMacro && (action.value & 0xFFFF) == macro.id;
            });
        }
    }
    // The lock's scope has ended, so the question is asked without holding the edit model.
    return !inUse || prompts.AskYesNo(LoadText(u"MACRO_DELETE_CONFIRM_OF_KEYS"));
}
