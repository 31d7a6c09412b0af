#pragma once

#include "model/KeyTypes.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Macros as the program keeps them. These records are copied as raw bytes between the editors, the
// models and profile files, so their layout is fixed here and proved at compile time.
static_assert(std::endian::native == std::endian::little, "macro records are stored as little-endian bytes");

inline constexpr int kMaxMacros = 100;
inline constexpr int kMaxMacroActions = 2000;
inline constexpr int kMacroNameUnits = 250;                      // the name field, terminator included
inline constexpr int kMaxMacroNameLength = kMacroNameUnits - 1;  // also fits the buffer's one-byte length

// One event: after it the keyboard waits `delay` ms before the next one.
struct MacroAction {
    uint32_t delay;
    KeyCode key;
    uint16_t release;  // 1 = the key goes up; anything else counts as going down
};
static_assert(sizeof(MacroAction) == 8);
static_assert(offsetof(MacroAction, delay) == 0);
static_assert(offsetof(MacroAction, key) == 4);
static_assert(offsetof(MacroAction, release) == 6);

struct MacroRecord {
    std::array<char16_t, kMacroNameUnits> name;  // UTF-16, NUL-terminated
    uint8_t cycles;                              // plays per key press, 1-255
    uint8_t reserved501;
    uint16_t isNew;  // 1 only in an open editor's private copy
    uint16_t reserved504;
    uint16_t id;     // 1-100, unique in its list; key assignments refer to it
    uint16_t count;  // valid actions; a record from a file may claim more than the array holds
    std::array<uint8_t, 2> reserved510;
    std::array<MacroAction, kMaxMacroActions> actions;
};
static_assert(sizeof(MacroRecord) == 16512);
static_assert(offsetof(MacroRecord, name) == 0);
static_assert(offsetof(MacroRecord, cycles) == 500);
static_assert(offsetof(MacroRecord, isNew) == 502);
static_assert(offsetof(MacroRecord, reserved504) == 504);
static_assert(offsetof(MacroRecord, id) == 506);
static_assert(offsetof(MacroRecord, count) == 508);
static_assert(offsetof(MacroRecord, actions) == 512);

// The macros in display order. A list is replaced as a whole; records are block-copied.
struct MacroList {
    std::vector<MacroRecord> records;

    [[nodiscard]] int Count() const { return static_cast<int>(records.size()); }
};

// The name's length in units: up to the terminator, and never more than kMaxMacroNameLength, so a record
// read from a file without a terminator still has a bounded name.
[[nodiscard]] int MacroNameLength(const MacroRecord& record);
std::u16string_view MacroName(const MacroRecord& record);

// Stores `name` cut to kMaxMacroNameLength units (a cut never leaves half a surrogate pair) and clears the
// rest of the name field. Nothing after the name field is touched.
void SetMacroName(MacroRecord& record, std::u16string_view name);

// The actions that are valid, bounded by the action array whatever `count` claims.
[[nodiscard]] int ValidActionCount(const MacroRecord& record);

// The id a new macro takes: the smallest one in 1-100 that no macro of the list uses; 0 when all are
// taken.
[[nodiscard]] int NewMacroId(const MacroList& list);

// The position of the first macro with `id`; 0 when none has it, the same answer as for the first
// macro, because a key that plays an unknown macro plays the first one.
[[nodiscard]] int MacroPositionOfId(const MacroList& list, int id);
// The id of the macro at `position`; 0 for a position outside the list.
[[nodiscard]] int MacroIdAtPosition(const MacroList& list, int position);
