/*
 * Converts key codes to the keyboard's three-byte descriptors and back. KeyDescriptorOfCode tries
 * the modifier list first, then the five pointer entries, then falls back to the catalog's
 * keyboard usage. KeyOfDefaultEntry dispatches on the descriptor's kind byte and resolves through
 * the same pointer table and catalog lookups, so pointer codes round-trip exactly.
 */
#include "model/KeyDescriptor.h"

#include "model/KeyLookup.h"
#include "model/KeyUsageTables.h"

#include <algorithm>

namespace {

struct PointerDescriptor {
    KeyCode code;
    KeyDescriptor descriptor;
};

constexpr std::array<PointerDescriptor, 5> kPointerDescriptors = {{
    {0x171, {kDescriptorPointer, kPointerButtons, 0x01}},  // left button
    {0x172, {kDescriptorPointer, kPointerButtons, 0x02}},  // right button
    {0x173, {kDescriptorPointer, kPointerButtons, 0x04}},  // middle button
    {0x161, {kDescriptorPointer, kPointerWheel, 0x01}},    // wheel up
    {0x162, {kDescriptorPointer, kPointerWheel, 0xFF}},    // wheel down
}};

constexpr KeyCode kFirstGKeyCode = 0x1FF;

int Word(uint8_t low, uint8_t high)
{
    return low | (high << 8);
}

KeyCode GKeyCode(uint8_t g)
{
    // G number 3 gives code 0x202; 0 yields kNoKey.
    return g == 0 ? kNoKey : static_cast<KeyCode>(kFirstGKeyCode + g);
}

}  // namespace

KeyDescriptor KeyDescriptorOfCode(uint32_t code)
{
    const auto* modifier = std::find(kModifierCodes.begin(), kModifierCodes.end(), code);
    if (modifier != kModifierCodes.end()) {
        // A modifier's position in kModifierCodes is its mask bit: index 2 gives mask 0x04, which
        // ModifierCodeOfMask maps back through the lowest set bit.
        const auto bit = static_cast<unsigned>(modifier - kModifierCodes.begin());
        return {kDescriptorKeyboard, kKeyboardModifiers, static_cast<uint8_t>(1u << bit)};
    }
    for (const PointerDescriptor& pointer : kPointerDescriptors) {
        if (pointer.code == code)
            return pointer.descriptor;
    }
    const KeyFunction function = KeyFunctionOfCode(code);
    // Only class-7 functions carry a usage byte; system and pointer-range usages, and codes
    // without one, send 0.
    return {kDescriptorKeyboard, kKeyboardUsage, static_cast<uint8_t>(function.cls == 7 ? function.value : 0)};
}

KeyCode KeyOfDefaultEntry(const KeyDescriptor& descriptor)
{
    const auto [kind, b1, b2] = descriptor;
    switch (kind) {
    case kDescriptorPointer:
        for (const PointerDescriptor& pointer : kPointerDescriptors) {
            if (pointer.descriptor == descriptor)
                return pointer.code;
        }
        return kNoKey;
    case kDescriptorKeyboard:
        // A mask with several bits set resolves to its lowest bit's modifier.
        return b1 == kKeyboardUsage ? CodeOfKeyFunction(7, b2) : ModifierCodeOfMask(b2);
    case kDescriptorConsumer:
        // b1 is the usage's low byte, so bytes 0xCD, 0x00 give usage 0x00CD.
        return CodeOfKeyFunction(12, Word(b1, b2));
    case kDescriptorSystem:
        return CodeOfKeyFunction(1, Word(b1, b2));
    case kDescriptorGKey:
        return b1 == kGKeyMark ? GKeyCode(b2) : kNoKey;
    default:
        return kNoKey;
    }
}
