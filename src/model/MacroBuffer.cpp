/*
 * Converts between a MacroList and the keyboard's macro byte image. The size helpers add up the
 * header, the offset table and each entry, so callers can allocate the exact buffer that
 * EncodeMacroBuffer demands. Encoding writes the header, zero-fills the offset table and
 * back-fills each offset as its entry is written. Decoding clips the bytes to the declared total,
 * walks the offset table and keeps the entries before the first one that fails. Each action's key
 * passes through the key lookup: a code becomes a descriptor on encode, and a descriptor becomes a
 * code again on decode.
 */
#include "model/MacroBuffer.h"

#include "model/ByteCursor.h"
#include "model/KeyDescriptor.h"
#include "model/KeyLookup.h"
#include "storage/Localisation.h"

#include <QString>

#include <algorithm>
#include <limits>

namespace {

constexpr std::size_t kEntryHeaderSize = 4;
constexpr std::size_t kActionSize = 4;
constexpr uint16_t kDelayUnitsMask = 0x0FFF;
constexpr uint32_t kDelayUnitMs = 10;
constexpr uint16_t kKeyDownBit = 0x8000;
constexpr int kKindShift = 12;
constexpr uint16_t kKindMask = 0x7;
constexpr uint8_t kLastMouseUsage = 0xF5;

std::size_t EntrySize(const MacroRecord& record, bool withNames)
{
    // Example: three actions and the name "Ab" give 4 + 12 + 4 = 20 bytes with names and 16
    // without. The action count is bounded by ValidActionCount, not by the raw count.
    const std::size_t nameUnits = withNames ? static_cast<std::size_t>(MacroNameLength(record)) : 0;
    return kEntryHeaderSize + kActionSize * static_cast<std::size_t>(ValidActionCount(record)) + 2 * nameUnits;
}

std::size_t BufferSize(const MacroList& list, bool withNames)
{
    // Example: two 20-byte entries give 16 + 2*2 + 40 = 60.
    std::size_t size = kMacroBufferHeaderSize + 2 * list.records.size();
    for (const MacroRecord& record : list.records)
        size += EntrySize(record, withNames);
    return size;
}

// The action's event as the keyboard plays it. Unlike a key assignment, a macro can send system-control
// functions; codes without a usage, and mouse usages the keyboard cannot play, become empty events.
KeyDescriptor EventOfCode(KeyCode code)
{
    const KeyFunction function = KeyFunctionOfCode(code);
    // Class 0 plays nothing. Class 1 gets a system descriptor that carries the function's value in
    // its first data byte. Class 2 above kLastMouseUsage gets a pointer descriptor with both data
    // bytes zero. Everything else gets its ordinary descriptor.
    switch (function.cls) {
    case 0:
        return kNoFunction;
    case 1:
        return {kDescriptorSystem, static_cast<uint8_t>(function.value), 0};
    case 2:
        if (function.value > kLastMouseUsage)
            return {kDescriptorPointer, 0, 0};
        return KeyDescriptorOfCode(code);
    default:
        return KeyDescriptorOfCode(code);
    }
}

void NameDecodedMacro(MacroRecord& record, std::u16string_view name, int position)
{
    if (!name.empty()) {
        SetMacroName(record, name);
        return;
    }
    // Example: an unnamed entry at position 2 is named with the prefix followed by "3".
    const QString fallback = LoadText(u"MACRO_NEW_PREFIX") + QString::number(position + 1);
    SetMacroName(record, fallback.toStdU16String());
}

// One entry at `offset`, or false when it does not lie whole inside `image` or breaks a record limit.
bool DecodeEntry(std::span<const uint8_t> image, std::size_t offset, int position, MacroRecord& record)
{
    ByteReader reader(image, offset);
    const uint16_t actionCount = reader.U16();
    const uint8_t cycles = reader.U8();
    const uint8_t nameLength = reader.U8();
    // The limits are checked first, so the size tested next is at most 4*2000 + 2*249 = 8498.
    if (!reader.Ok() || actionCount > kMaxMacroActions || nameLength > kMaxMacroNameLength)
        return false;
    // Once this check passes, every read below stays inside the image.
    if (!reader.Has(kActionSize * actionCount + 2u * nameLength))
        return false;

    record.cycles = cycles;
    record.id = static_cast<uint16_t>(position + 1);
    record.count = actionCount;
    for (std::size_t i = 0; i < actionCount; ++i)
        record.actions[i] = DecodeMacroAction(reader.Bytes(kActionSize).first<kActionSize>());
    // The name is at most 249 units, so it fits this zeroed array.
    std::array<char16_t, kMaxMacroNameLength> name{};
    for (std::size_t i = 0; i < nameLength; ++i)
        name[i] = reader.U16();
    NameDecodedMacro(record, {name.data(), nameLength}, position);
    return reader.Ok();
}

}  // namespace

MacroBufferSizes MacroBufferSize(const MacroList& list)
{
    return {BufferSize(list, true), BufferSize(list, false)};
}

bool EncodeMacroBuffer(const MacroList& list, std::span<uint8_t> buffer, bool withNames)
{
    // The total must fit in 16 bits because the header stores it in a u16.
    if (buffer.size() != BufferSize(list, withNames) || buffer.size() > std::numeric_limits<uint16_t>::max())
        return false;

    ByteWriter writer(buffer);
    writer.U16(kMacroBufferMagic);
    writer.U16(static_cast<uint16_t>(buffer.size()));
    writer.U16(static_cast<uint16_t>(list.records.size()));
    writer.U16(withNames ? 1 : 0);
    // Bytes 8-15 are zero. The offset table is zeroed here and filled by U16At inside the loop.
    writer.Zeros(8);
    writer.Zeros(2 * list.records.size());

    for (std::size_t i = 0; i < list.records.size(); ++i) {
        const MacroRecord& record = list.records[i];
        // Each offset is the write position just before its entry's header, counted from byte 0.
        // With two macros, the first entry sits at 16 + 4 = 20.
        writer.U16At(kMacroBufferHeaderSize + 2 * i, static_cast<uint16_t>(writer.Position()));
        const int actionCount = ValidActionCount(record);
        const int nameLength = withNames ? MacroNameLength(record) : 0;
        writer.U16(static_cast<uint16_t>(actionCount));
        writer.U8(record.cycles);
        writer.U8(static_cast<uint8_t>(nameLength));
        for (int a = 0; a < actionCount; ++a) {
            for (uint8_t byte : EncodeMacroAction(record.actions[static_cast<std::size_t>(a)]))
                writer.U8(byte);
        }
        for (int u = 0; u < nameLength; ++u)
            writer.U16(record.name[static_cast<std::size_t>(u)]);
    }
    // A final position short of the buffer's size means the encoding and BufferSize disagree, and
    // the call then reports false.
    return writer.Ok() && writer.Position() == buffer.size();
}

int DecodeMacroBuffer(std::span<const uint8_t> bytes, MacroList& destination)
{
    destination.records.clear();
    ByteReader header(bytes);
    const uint16_t magic = header.U16();
    const uint16_t totalSize = header.U16();
    const uint16_t claimedCount = header.U16();
    if (!header.Ok() || magic != kMacroBufferMagic)
        return 0;

    // Nothing past the buffer's own total counts, even when more bytes were read.
    const std::span<const uint8_t> image = bytes.first(std::min<std::size_t>(bytes.size(), totalSize));
    // This uses the claimed count, not the clipped one. A claim of 150 puts entries at 316 or
    // later, and any offset below that points into the header or the offset table.
    const std::size_t entriesStart = kMacroBufferHeaderSize + 2u * claimedCount;
    // Only the first 100 offsets are read, whatever the header claims.
    const int count = std::min<int>(claimedCount, kMaxMacros);
    destination.records.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        ByteReader offsetReader(image, kMacroBufferHeaderSize + 2u * static_cast<std::size_t>(i));
        const uint16_t offset = offsetReader.U16();
        // A bad offset ends decoding there. The entries already decoded are kept.
        if (!offsetReader.Ok() || offset < entriesStart)
            break;
        MacroRecord& record = destination.records.emplace_back();
        if (!DecodeEntry(image, offset, i, record)) {
            // This removes the partly filled record, so the list holds only whole entries.
            destination.records.pop_back();
            break;
        }
    }
    return destination.Count();
}

std::array<uint8_t, 4> EncodeMacroAction(const MacroAction& action)
{
    const KeyDescriptor event = EventOfCode(action.key);
    // A delay the field cannot hold becomes the longest one, not the remainder of a wrap-around.
    const uint32_t units = std::min<uint32_t>(action.delay / kDelayUnitMs, kDelayUnitsMask);
    // The descriptor's first byte goes into the kind bits starting at bit 12, above the 12 delay
    // bits.
    uint16_t w0 = static_cast<uint16_t>(units | (event[0] << kKindShift));
    if (action.release != 1)
        w0 |= kKeyDownBit;
    // w0 is stored low byte first, followed by the descriptor's two data bytes.
    return {static_cast<uint8_t>(w0 & 0xFF), static_cast<uint8_t>(w0 >> 8), event[1], event[2]};
}

MacroAction DecodeMacroAction(std::span<const uint8_t, 4> bytes)
{
    const uint16_t w0 = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    const auto kind = static_cast<uint8_t>((w0 >> kKindShift) & kKindMask);
    MacroAction action{};
    action.delay = (w0 & kDelayUnitsMask) * kDelayUnitMs;
    action.key = KeyOfDefaultEntry({kind, bytes[2], bytes[3]});
    // Any encoded action decodes to exactly 0 or 1 here, even though the record may hold other
    // values.
    action.release = (w0 & kKeyDownBit) ? 0 : 1;
    return action;
}
