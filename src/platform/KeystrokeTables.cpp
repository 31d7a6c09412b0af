#include "platform/KeystrokeTables.h"

#include "platform/EvdevKeyTable.h"
#include "platform/QtKeyTable.h"

#include <algorithm>

namespace {

// xkb keycodes are the evdev codes shifted past the eight codes X11 reserves.
constexpr uint32_t kXkbKeycodeOffset = 8;

// Keysyms that name a state of a key rather than the key.
constexpr uint32_t kKeysymSysReq = 0xFF15;
constexpr uint32_t kKeysymBreak = 0xFF6B;
constexpr uint32_t kKeysymKeypadSeparator = 0xFFAC;
constexpr uint32_t kKeysymKeypadDecimal = 0xFFAE;
constexpr uint32_t kKeysymKeypad0 = 0xFFB0;
constexpr uint32_t kKeysymKeypad9 = 0xFFB9;

// Alt with Print Screen and Ctrl with Pause arrive on Windows as keys of their own.
constexpr WindowsKeystroke kSysReq{0x54, 0x2C};
constexpr WindowsKeystroke kBreak{0x146, 0x03};

std::optional<WindowsKeystroke> KeystrokeOfEvdevCode(uint32_t evdevCode, bool keypadDigit)
{
    const auto row = std::find_if(kEvdevKeyTable.begin(), kEvdevKeyTable.end(),
                                  [evdevCode](const EvdevKeyRow& r) { return r.evdevCode == evdevCode; });
    if (row == kEvdevKeyTable.end())
        return std::nullopt;
    return WindowsKeystroke{row->scanCode, keypadDigit ? row->virtualKey : row->virtualKeyNavigation};
}

bool IsKeypadDigitKeysym(uint32_t keysym)
{
    return (keysym >= kKeysymKeypad0 && keysym <= kKeysymKeypad9) || keysym == kKeysymKeypadDecimal ||
           keysym == kKeysymKeypadSeparator;
}

bool IsKeypadDigitQtKey(int qtKey)
{
    return (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || qtKey == Qt::Key_Period || qtKey == Qt::Key_Comma;
}

}  // namespace

std::optional<WindowsKeystroke> KeystrokeOfXkbKey(uint32_t xkbKeycode, uint32_t keysym)
{
    if (keysym == kKeysymSysReq)
        return kSysReq;
    if (keysym == kKeysymBreak)
        return kBreak;
    if (xkbKeycode < kXkbKeycodeOffset)
        return std::nullopt;
    return KeystrokeOfEvdevCode(xkbKeycode - kXkbKeycodeOffset, IsKeypadDigitKeysym(keysym));
}

std::optional<WindowsKeystroke> KeystrokeOfQtKey(int qtKey, bool keypad)
{
    if (qtKey == Qt::Key_SysReq)
        return kSysReq;
    auto row = std::find_if(kQtKeyTable.begin(), kQtKeyTable.end(),
                            [qtKey, keypad](const QtKeyRow& r) { return r.qtKey == qtKey && r.keypad == keypad; });
    // A keypad modifier on a key that the pad does not have still finds the key.
    if (row == kQtKeyTable.end())
        row = std::find_if(kQtKeyTable.begin(), kQtKeyTable.end(),
                           [qtKey](const QtKeyRow& r) { return r.qtKey == qtKey; });
    if (row == kQtKeyTable.end())
        return std::nullopt;
    return KeystrokeOfEvdevCode(row->evdevCode, keypad && IsKeypadDigitQtKey(qtKey));
}
