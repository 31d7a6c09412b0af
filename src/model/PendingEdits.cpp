/*
 * Finds which of the user's edits the keyboard has not taken by comparing the edit model with the
 * last known keyboard image, record by record and macro by macro. LayEditsOver copies each
 * differing key record with its text, and the whole macro list when any macro differs, onto a
 * fresh read. RememberWritten later copies what a write sent into `models.keyboard` under
 * `appliedLock`. The Same* helpers are the equality rules both sides share.
 */
#include "model/PendingEdits.h"

#include <algorithm>
#include <mutex>

namespace {

bool SameMacro(const MacroRecord& a, const MacroRecord& b)
{
    // Only the first ValidActionCount(a) actions are compared, so differences in unused action
    // slots never make two macros differ. The counts are checked equal first because std::equal
    // then reads `count` actions from `b`.
    const int count = ValidActionCount(a);
    if (a.id != b.id || a.cycles != b.cycles || MacroName(a) != MacroName(b) || count != ValidActionCount(b))
        return false;
    return std::equal(a.actions.begin(), a.actions.begin() + count, b.actions.begin(),
                      [](const MacroAction& x, const MacroAction& y) {
                          return x.delay == y.delay && x.key == y.key && x.release == y.release;
                      });
}

bool SameMacros(const MacroList& a, const MacroList& b)
{
    // The four-iterator form makes lists of different length unequal, and order matters: the same
    // macros in another order differ.
    return std::equal(a.records.begin(), a.records.end(), b.records.begin(), b.records.end(), SameMacro);
}

// The picture's switch mark is the window's own and never reaches the keyboard.
bool SameAssignment(const KeyAction& a, const KeyAction& b)
{
    return a.type == b.type && a.parameter == b.parameter && a.value == b.value;
}

bool SameText(const TextTable& a, const TextTable& b, int record)
{
    return a.Text(record) == b.Text(record);
}

void CopyRecord(const ProfileImage& from, ProfileImage& to, int record)
{
    to.keyImage.records[std::size_t(record)] = from.keyImage.records[std::size_t(record)];
    // A record with no text in `from` also clears any text in `to`, so a record and its text
    // always travel together.
    if (const std::optional<std::u16string_view> text = from.texts.Text(record))
        to.texts.Set(record, *text);
    else
        to.texts.Clear(record);
}

}  // namespace

bool SameMacroPositions(const MacroList& a, const MacroList& b)
{
    // Ids alone are compared, so a macro edited in place still sits at the same position.
    return std::equal(a.records.begin(), a.records.end(), b.records.begin(), b.records.end(),
                      [](const MacroRecord& x, const MacroRecord& y) { return x.id == y.id; });
}

bool LayEditsOver(const ProfileImage& known, const ProfileImage& edited, ProfileImage& fresh)
{
    bool laid = false;
    // The fourth bank never reaches the keyboard and reads back empty.
    for (int record = 0; record < kProfileCount * kBankSize; ++record) {
        const std::size_t at = std::size_t(record);
        // A record unchanged in both action and text keeps the fresh read's value, so a change
        // made on the keyboard since is not overwritten.
        if (SameAssignment(known.keyImage.records[at], edited.keyImage.records[at]) &&
            SameText(known.texts, edited.texts, record))
            continue;
        CopyRecord(edited, fresh, record);
        laid = true;
    }
    // The list is replaced whole rather than per macro: key records name macros by position, and a
    // partial merge could shift those positions.
    if (!SameMacros(known.macros, edited.macros)) {
        fresh.macros = edited.macros;
        laid = true;
    }
    return laid;
}

void RememberWritten(Models& models, const ProfileImage& written, std::span<const int> profiles)
{
    const std::lock_guard lock(models.appliedLock);
    // The macros are taken even when `profiles` is empty.
    models.keyboard.macros = written.macros;
    for (int profile : profiles) {
        for (int slot = 0; slot < kBankSize; ++slot)
            CopyRecord(written, models.keyboard, profile * kBankSize + slot);
    }
    // Once known, the keyboard stays known; a write of fewer than kProfileCount profiles leaves
    // the flag as it was.
    models.keyboardKnown = models.keyboardKnown || profiles.size() == std::size_t(kProfileCount);
}
