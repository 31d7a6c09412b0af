// Any bytes at all, as if read back from the keyboard's macro memory: decoding must stay inside them and
// inside the records, and what it keeps must be whole enough to encode and decode again.
#include "model/MacroBuffer.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void CheckRecords(const MacroList& list)
{
    Require(list.Count() <= kMaxMacros);
    for (int i = 0; i < list.Count(); ++i) {
        const MacroRecord& record = list.records[static_cast<std::size_t>(i)];
        Require(record.id == i + 1);
        Require(record.isNew == 0);
        Require(record.count <= kMaxMacroActions);
        Require(record.name[static_cast<std::size_t>(MacroNameLength(record))] == u'\0');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // Made once and reused: a record is 16 KB, a list of them over 1.6 MB, and under the address sanitizer
    // a fresh allocation that large is mapped, paged in and zeroed anew for each input, which was most of
    // the time of an input. Decoding empties a list before it fills it.
    static MacroList decoded;
    static MacroList again;
    static std::vector<uint8_t> encoded;

    const int count = DecodeMacroBuffer({data, size}, decoded);
    Require(count == decoded.Count());
    CheckRecords(decoded);

    const MacroBufferSizes sizes = MacroBufferSize(decoded);
    if (sizes.withNames > std::numeric_limits<uint16_t>::max())
        return 0;
    // Emptied first, so that an encoder that left bytes unwritten would leave zeros, as in a new vector.
    encoded.clear();
    encoded.resize(sizes.withNames);
    Require(EncodeMacroBuffer(decoded, encoded, true));
    Require(DecodeMacroBuffer(encoded, again) == count);
    return 0;
}
