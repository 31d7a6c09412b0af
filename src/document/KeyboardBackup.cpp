/*
 * Moves a whole keyboard between the device and KeyboardContents, and between the device and a
 * document file. Reading gathers the read-back key image, the lighting table, each profile's
 * colour table (read report by report), the preset files and the profile names into a fresh
 * object. That object replaces the caller's only when every read has succeeded. Restoring writes
 * the parts in RestoreStep order and stops at the first failure, naming it in the outcome.
 * BackUpToDocument and RestoreFromDocument are the menu's entry points and put a document file at
 * one end of these transfers.
 */
#include "document/KeyboardBackup.h"

#include "device/CommandSet.h"
#include "document/ColourPresetFiles.h"
#include "document/DocumentFiles.h"
#include "document/DocumentWords.h"
#include "lighting/LightingRead.h"
#include "lighting/LightingSeries.h"
#include "model/KeyboardSync.h"
#include "model/ProfileNames.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace {

// A profile's colour table goes in reports of whole keys, the last one shorter: 512 bytes are not a
// whole number of keys.
constexpr int kKeysPerReport = KeyColourTable::kKeysPerReport;
// This is a ceiling division, so a partial last report is still sent. If a report were 60 bytes,
// the 512 bytes would take 9 reports, the last one 32 bytes long.
constexpr int kColourReports =
    static_cast<int>((KeyColourTable::kProfileBytes + KeyColourTable::kReportBytes - 1) / KeyColourTable::kReportBytes);

std::size_t ReportStart(int report)
{
    return static_cast<std::size_t>(report) * KeyColourTable::kReportBytes;
}

std::size_t ReportLength(int report)
{
    // Every report is full length except the last, which takes whatever is left of the table.
    return std::min(KeyColourTable::kReportBytes, KeyColourTable::kProfileBytes - ReportStart(report));
}

bool ReadColourTable(int profile, KeyColourBytes& table)
{
    const LightingResult read = RunLightingSeries(kColourReports, [&](int report) {
        std::array<uint8_t, kChunkSize> chunk{};
        const int length = static_cast<int>(ReportLength(report));
        // The offset counts keys, not bytes: report 2 starts at key 2 times kKeysPerReport.
        const int result = ReadKeyColours(chunk, length, kKeysPerReport * report, profile);
        // Only a successful report is copied, so a failed series can leave the table partly
        // filled; ReadKeyboardContents then discards it.
        if (result == kCommandOk)
            std::copy_n(chunk.begin(), length, table.begin() + static_cast<std::ptrdiff_t>(ReportStart(report)));
        return result;
    });
    return read.Ok();
}

bool WriteColourTable(int profile, const KeyColourBytes& table)
{
    const LightingResult written = RunLightingSeries(kColourReports, [&](int report) {
        return WriteKeyColours(std::span(table).subspan(ReportStart(report), ReportLength(report)),
                               kKeysPerReport * report, profile);
    });
    return written.Ok();
}

}  // namespace

bool ReadKeyboardContents(const PresenceState& presence, const KeyColourFiles& files, KeyboardContents& contents)
{
    // Everything is read into this separate object and moved into `contents` only at the end, so
    // any early false leaves `contents` as it was.
    auto read = std::make_unique<KeyboardContents>();
    // ReadBackImage counts as successful only when it returns 1.
    if (ReadBackImage(presence, read->image) != 1)
        return false;
    auto lighting = std::make_unique<LightingModel>();
    if (!ReadLighting(*lighting).Ok())
        return false;
    read->lighting = lighting->table;
    // The names are the user's, kept per keyboard: read which keyboard this is rather than trusting the
    // one the caller read last.
    ConfigBlock block;
    if (ReadConfigBlock(block.bytes) != kCommandOk)
        return false;
    const QString namesKey = KeyboardNamesKey(block);
    read->keyColours.emplace();
    read->presets.emplace();
    for (int profile = 0; profile < kProfileCount; ++profile) {
        const auto at = static_cast<std::size_t>(profile);
        if (!ReadColourTable(profile, (*read->keyColours)[at]))
            return false;
        (*read->presets)[at] = ReadColourPresetFile(files.OfProfile(profile));
        read->profileNames[at] = ProfileName(namesKey, profile);
    }
    contents = std::move(*read);
    return true;
}

RestoreOutcome RestoreKeyboardContents(ProfileSlots& profiles, const KeyColourFiles& files, KeyboardContents&& contents,
                                       const RestoreProgress& progress)
{
    const auto begin = [&progress](RestoreStep step) {
        if (progress.step)
            progress.step(step);
    };
    begin(RestoreStep::KeysAndMacros);
    // The image goes first, as an import through `profiles`. A failure here stops the restore
    // before any lighting or colours are sent.
    switch (profiles.ImportImage(std::move(contents.image), progress.keys)) {
    case ProfileSlots::ImportResult::Done:
        break;
    case ProfileSlots::ImportResult::SaveFailed:
        return RestoreOutcome::WorkingFileFailed;
    case ProfileSlots::ImportResult::Invalid:
    case ProfileSlots::ImportResult::ApplyFailed:
        return RestoreOutcome::KeysFailed;
    }
    if (contents.lighting) {
        begin(RestoreStep::Lighting);
        for (int profile = 0; profile < kProfileCount; ++profile) {
            // Each record is sent whole, as its raw bytes, in one field at offset 0.
            const auto bytes =
                std::bit_cast<std::array<uint8_t, kLightingRecordSize>>((*contents.lighting)[std::size_t(profile)]);
            if (!WriteLightingFields(profile, {{0, bytes}}).Ok())
                return RestoreOutcome::LightingFailed;
        }
    }
    if (contents.keyColours) {
        begin(RestoreStep::KeyColours);
        for (int profile = 0; profile < kProfileCount; ++profile) {
            if (!WriteColourTable(profile, (*contents.keyColours)[std::size_t(profile)]))
                return RestoreOutcome::KeyColoursFailed;
        }
    }
    if (contents.presets) {
        begin(RestoreStep::PresetFiles);
        for (int profile = 0; profile < kProfileCount; ++profile) {
            if (!WriteColourPresetFile(files.OfProfile(profile), (*contents.presets)[std::size_t(profile)]))
                return RestoreOutcome::PresetFilesFailed;
        }
    }
    return RestoreOutcome::Done;
}

bool BackUpToDocument(Models& models, const KeyColourFiles& files, const QString& path)
{
    auto contents = std::make_unique<KeyboardContents>();
    if (!ReadKeyboardContents(models.presence, files, *contents))
        return false;
    {
        const std::lock_guard lock(models.editLock);
        // The key image read from the keyboard is replaced by what the window edits; the lock is
        // held only for this copy. The lighting, colours and presets read above are kept.
        contents->image = models.edit;
    }
    QString problem;
    // The problem text is not passed on; the caller learns only that the write failed.
    return WriteDocumentFile(path, *contents, problem);
}

DocumentRestore RestoreFromDocument(ProfileSlots& profiles, const KeyColourFiles& files, const QString& path,
                                    const SeriesProgress& progress)
{
    DocumentFileRead read = ReadDocumentFile(path);
    // A file that does not read as a document returns its problem with outcome Done, and nothing
    // is sent to the keyboard.
    if (!read.contents)
        return {read.problem, RestoreOutcome::Done};
    // Progress is passed to the key reports only; no step callback is set.
    return {QString(), RestoreKeyboardContents(profiles, files, std::move(*read.contents), {{}, progress})};
}
