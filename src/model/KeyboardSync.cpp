#include "model/KeyboardSync.h"

#include "device/CommandSet.h"
#include "device/DeviceLink.h"
#include "model/ConfigBlock.h"
#include "model/KeyboardSeriesLock.h"
#include "model/KeyTableCodec.h"
#include "model/KeyTables.h"
#include "model/PendingEdits.h"
#include "model/ProfileFile.h"
#include "model/ProfileNames.h"
#include "storage/Localisation.h"

#include <array>
#include <memory>
#include <new>

namespace {

// Whether a failed read is explained by the keyboard having gone: no keyboard for the report, or none
// counted now.
bool KeyboardLeft(int result)
{
    if (result == kCommandNoKeyboard)
        return true;
    DeviceLink* link = DeviceLink::Current();
    return link == nullptr || link->DeviceCount() == 0;
}

}  // namespace

bool ReadKeyboardOnArrival(PresenceState& presence, Prompts& prompts)
{
    KeyTable table{};
    const int tableResult = ReadDefaultKeyTable(table);
    const bool tableRead = tableResult == kCommandOk;
    if (tableRead)
        presence.SetDefaultKeyTable(table);
    else if (!KeyboardLeft(tableResult))
        prompts.Message(LoadText(u"MAIN_DEFAULT_MATRIX_PROMPT"));
    ConfigBlock block;
    const bool blockRead = ReadConfigBlock(block.bytes) == kCommandOk;
    if (blockRead) {
        presence.SetMacroCapacity(block.MacroCapacity());
        presence.SetKeyboard(block.FirmwareVersion(), KeyboardNamesKey(block));
    }
    return tableRead && blockRead;
}

KeyboardWrite ApplyToKeyboard(Models& models, Prompts& prompts, bool all, const SeriesProgress& progress)
{
    // The series lock before the model locks, as every series takes them: a caller that waits for another
    // program's series must not hold the models meanwhile.
    const KeyboardSeriesLock series;
    if (!series.Held())
        return KeyboardWrite::NothingSent;
    // The edit model is held only while it is copied: what is sent is the applied copy, so the window can
    // go on showing and editing keys while the keyboard is written.
    std::unique_lock appliedLock(models.appliedLock, std::defer_lock);
    bool macrosMoved = true;
    {
        const std::lock_guard editLock(models.editLock);
        appliedLock.lock();
        macrosMoved = !models.keyboardKnown || !SameMacroPositions(models.keyboard.macros, models.edit.macros);
        try {
            const std::vector<char16_t> pool = BuildTextPool(models.edit.keyImage, models.edit.texts);
            models.applied.keyImage = models.edit.keyImage;
            RebuildKeyImageHeader(models.applied.keyImage, models.edit.macros.Count(),
                                  static_cast<uint32_t>(pool.size() * sizeof(char16_t)));
            models.applied.macros = models.edit.macros;
            models.applied.texts = models.edit.texts;
        } catch (const std::bad_alloc&) {
            return KeyboardWrite::NothingSent;
        }
    }
    // Key tables name macros by position: once the list changed, a table left as it was would play
    // whichever macro now stands at its old position.
    const bool allTables = all || macrosMoved;
    const KeyboardWrite write = WriteKeyTables(models, prompts, allTables, progress);
    if (write == KeyboardWrite::Written)
        RememberWritten(models, models.applied, ProfilesToWrite(allTables));
    return write;
}

int ReadBackImage(const PresenceState& presence, ProfileImage& image)
{
    const KeyboardSeriesLock series;
    if (!series.Held())
        return 0;
    if (CurrentProfile() < 0)
        return 0;
    std::array<KeyTable, kProfileCount> tables{};
    for (int profile = 0; profile < kProfileCount; ++profile) {
        if (ReadKeyTable(tables[static_cast<std::size_t>(profile)], profile) != kCommandOk)
            return 0;
    }
    // A failed read of the buffer's header is a failure, not an empty buffer: taking it for one would
    // give an image without the keyboard's macros.
    std::array<uint8_t, kMacroBufferHeaderSize> head{};
    if (ReadMacroBuffer(head) != kCommandOk)
        return 0;
    try {
        auto read = std::make_unique<ProfileImage>();
        NewProfileImage(*read);
        if ((head[0] | (head[1] << 8)) == kMacroBufferMagic) {
            std::vector<uint8_t> buffer(static_cast<std::size_t>(head[2] | (head[3] << 8)));
            if (ReadMacroBuffer(buffer) != kCommandOk)
                return 0;
            // The image keeps every macro decoded whole; how many that was is the list's count.
            static_cast<void>(DecodeMacroBuffer(buffer, read->macros));
        }
        const KeyTable defaults = presence.DefaultKeyTable();
        for (int profile = 0; profile < kProfileCount; ++profile)
            DecodeKeyTable(read->keyImage.Bank(profile), tables[static_cast<std::size_t>(profile)], defaults);
        image = std::move(*read);
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int ReadBackToFile(const PresenceState& presence, const QString& path)
{
    try {
        auto image = std::make_unique<ProfileImage>();
        return ReadBackImage(presence, *image) == 1 ? WriteProfileFile(path, *image) : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}
