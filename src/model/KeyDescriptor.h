#pragma once

#include "model/KeyTypes.h"

#include <array>
#include <cstdint>

// The keyboard's 3-byte form of one key's function (b0 b1 b2), used in its key tables; a macro action
// carries the same three parts as (kind, byte 2, byte 3).
using KeyDescriptor = std::array<uint8_t, 3>;

enum DescriptorKind : uint8_t {
    kDescriptorNone = 0,
    kDescriptorPointer = 1,   // 1, 1, button bit | 1, 5, wheel step
    kDescriptorKeyboard = 2,  // 2, 1, modifier mask | 2, 2, usage
    kDescriptorConsumer = 3,  // 3, usage low, usage high
    kDescriptorSystem = 4,    // 4, usage low, usage high
    kDescriptorProgram = 5,   // 5, 1, macro position | 5, 2, 0 | 5, 5, keyboard function
    kDescriptorGKey = 6,      // 6, 0xA2, G number
};

inline constexpr uint8_t kKeyboardModifiers = 1;
inline constexpr uint8_t kKeyboardUsage = 2;
inline constexpr uint8_t kPointerButtons = 1;
inline constexpr uint8_t kPointerWheel = 5;
inline constexpr uint8_t kProgramMacro = 1;
inline constexpr uint8_t kProgramType5 = 2;
inline constexpr uint8_t kProgramFunction = 5;
inline constexpr uint8_t kGKeyMark = 0xA2;

inline constexpr KeyDescriptor kNoFunction{0, 0, 0};

// What a single-key assignment of `code` sends: a modifier as its mask bit, a mouse button or wheel step
// as its pointer descriptor, any other code as its keyboard usage (0 for a code that has none).
KeyDescriptor KeyDescriptorOfCode(uint32_t code);

// Which key a descriptor stands for; kNoKey for program descriptors and anything unrecognised. Used for
// the entries of the default key table and for the events of a macro read back. G key g is 0x1FF + g,
// whose catalog row is key-bank slot 255 + g; g = 0 names no G key (it would alias a catalog key's slot).
KeyCode KeyOfDefaultEntry(const KeyDescriptor& descriptor);
