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
    return current >= 0 ? std::vector<int>{current} : std::vector<int>{};
}

KeyboardWrite WriteKeyTables(Models& models, Prompts& prompts, bool all, const SeriesProgress& progress)
{
    const std::lock_guard lock(models.appliedLock);

    const MacroBufferSizes sizes = MacroBufferSize(models);
    const auto capacity = static_cast<std::size_t>(std::max(0, models.presence.MacroCapacity()));
    if (sizes.withoutNames > capacity) {
        prompts.Message(LoadText(u"EXTRA_MACRO_TOO_LONG"));
        return KeyboardWrite::NothingSent;
    }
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

    const int planned = 2 + ChunkCount(buffer.size()) + static_cast<int>(profiles.size()) * ChunkCount(kKeyTableSize);
    int sent = 0;
    const ChunkSent reportSent = [&sent, planned, &progress] {
        ++sent;
        if (progress)
            progress(sent, planned);
    };

    // The series stops at the first report the keyboard did not take after its retries: the link or the
    // keyboard has given up, and every further report would cost the retries again, only to put key
    // tables beside a macro memory that was not written whole. End closes the series all the same.
    bool taken = SendBegin() == kCommandOk;
    reportSent();
    taken = taken && WriteMacroBuffer(buffer, reportSent) == kCommandOk;
    for (std::size_t i = 0; taken && i < profiles.size(); ++i)
        taken = WriteKeyTable(tables[i], profiles[i], reportSent) == kCommandOk;
    const bool ended = SendEnd() == kCommandOk;
    reportSent();
    if (!taken || !ended)
        return KeyboardWrite::Failed;

    if (!withNames)
        prompts.Message(LoadText(u"EXTRA_PROFILE_SPACE_TIGHT"));
    return KeyboardWrite::Written;
}

bool MacroInUse(Models& models, const MacroRecord& macro, Prompts& prompts)
{
    if (macro.isNew == 1)
        return true;
    // Every profile's keys count: a delete renumbers the macros of all three key tables.
    bool inUse = false;
    {
        const std::lock_guard lock(models.editLock);
        for (int bank = 0; bank < kProfileCount && !inUse; ++bank) {
            const ConstKeyBank records = std::as_const(models.edit.keyImage).Bank(bank);
            inUse = std::any_of(records.begin(), records.end(), [&macro](const KeyAction& action) {
                return action.type == kActionMacro && (action.value & 0xFFFF) == macro.id;
            });
        }
    }
    return !inUse || prompts.AskYesNo(LoadText(u"MACRO_DELETE_CONFIRM_OF_KEYS"));
}
