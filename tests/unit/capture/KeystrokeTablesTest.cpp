/*
 * Checks the platform tables that turn native key events into scan code and virtual key pairs. The
 * pairs come from an xkb keycode and keysym, or from a Qt key and a keypad flag when no native
 * code exists. The last test walks the evdev table and ties every row to KeyCodeOfKeystroke and to
 * the key catalog.
 */
#include "model/KeyLookup.h"
#include "model/KeystrokeCode.h"
#include "platform/EvdevKeyTable.h"
#include "platform/KeystrokeTables.h"

#include <gtest/gtest.h>

#include <Qt>

#include <optional>
#include <set>

namespace {

struct XkbCase {
    const char* what;
    uint32_t keycode;
    uint32_t keysym;
    std::optional<WindowsKeystroke> expected;
};

TEST(KeystrokeTables, XkbKeycodes)
{
    // In these cases the keysym changes the answer only where Num Lock, Alt or Ctrl changes the
    // key. Num 7 gives virtual key 0x67 or 0x24, Alt with Print Screen gives scan code 0x54, and
    // Ctrl with Pause gives 0x146 with 0x03; a and A share one pair.
    const XkbCase cases[] = {
        {"a", 38, 0x61, WindowsKeystroke{0x1E, 0x41}},
        {"A with Shift: the same key", 38, 0x41, WindowsKeystroke{0x1E, 0x41}},
        {"left Shift", 50, 0xFFE1, WindowsKeystroke{0x2A, 0x10}},
        {"right Shift", 62, 0xFFE2, WindowsKeystroke{0x36, 0x10}},
        {"right Ctrl", 105, 0xFFE4, WindowsKeystroke{0x11D, 0x11}},
        {"Num 7 with Num Lock on", 79, 0xFFB7, WindowsKeystroke{0x47, 0x67}},
        {"Num 7 with Num Lock off", 79, 0xFF95, WindowsKeystroke{0x47, 0x24}},
        {"Num . with Num Lock on", 91, 0xFFAE, WindowsKeystroke{0x53, 0x6E}},
        {"Num . with Num Lock off", 91, 0xFF9F, WindowsKeystroke{0x53, 0x2E}},
        {"Num Enter", 104, 0xFF8D, WindowsKeystroke{0x11C, 0x0D}},
        {"Home", 110, 0xFF50, WindowsKeystroke{0x147, 0x24}},
        {"Print Screen", 107, 0xFF61, WindowsKeystroke{0x137, 0x2C}},
        {"Alt with Print Screen", 107, 0xFF15, WindowsKeystroke{0x54, 0x2C}},
        {"Pause", 127, 0xFF13, WindowsKeystroke{0x45, 0x13}},
        {"Ctrl with Pause", 127, 0xFF6B, WindowsKeystroke{0x146, 0x03}},
        {"Num Lock", 77, 0xFF7F, WindowsKeystroke{0x145, 0x90}},
        {"left Windows", 133, 0xFFEB, WindowsKeystroke{0x15B, 0x5B}},
        {"application key", 135, 0xFF67, WindowsKeystroke{0x15D, 0x5D}},
        {"Mute", 121, 0x1008FF12, WindowsKeystroke{0x120, 0xAD}},
        {"a key without a counterpart", 255, 0, std::nullopt},
        {"below the xkb range", 3, 0, std::nullopt},
    };
    // std::nullopt stands for a keycode with no counterpart, including 3, which is below the xkb
    // keycode range.
    for (const XkbCase& c : cases)
        EXPECT_EQ(KeystrokeOfXkbKey(c.keycode, c.keysym), c.expected) << c.what;
}

struct QtKeyCase {
    const char* what;
    int key;
    // Set for keys from the keypad; it changes the answer only where the pad has that key, as the
    // Key_A case shows.
    bool keypad;
    std::optional<WindowsKeystroke> expected;
};

TEST(KeystrokeTables, QtKeysOfEventsWithoutNativeCodes)
{
    // Here a pad key comes as Key_7 or Key_Home depending on Num Lock, and both map to scan code
    // 0x47 with different virtual keys. Key_Enter with the flag gives the pad's 0x11C, while
    // Return gives 0x1C.
    const QtKeyCase cases[] = {
        {"A", Qt::Key_A, false, WindowsKeystroke{0x1E, 0x41}},
        {"a keypad mark on a key the pad does not have", Qt::Key_A, true, WindowsKeystroke{0x1E, 0x41}},
        {"! is Shift with 1", Qt::Key_Exclam, false, WindowsKeystroke{0x02, 0x31}},
        {"7", Qt::Key_7, false, WindowsKeystroke{0x08, 0x37}},
        {"Num 7 with Num Lock on", Qt::Key_7, true, WindowsKeystroke{0x47, 0x67}},
        {"Num 7 with Num Lock off", Qt::Key_Home, true, WindowsKeystroke{0x47, 0x24}},
        {"Home", Qt::Key_Home, false, WindowsKeystroke{0x147, 0x24}},
        {"Return", Qt::Key_Return, false, WindowsKeystroke{0x1C, 0x0D}},
        {"Enter is the pad's", Qt::Key_Enter, true, WindowsKeystroke{0x11C, 0x0D}},
        {"Shift reads as the left one", Qt::Key_Shift, false, WindowsKeystroke{0x2A, 0x10}},
        {"Print Screen", Qt::Key_Print, false, WindowsKeystroke{0x137, 0x2C}},
        {"Sys Req", Qt::Key_SysReq, false, WindowsKeystroke{0x54, 0x2C}},
        {"Meta is the Windows key", Qt::Key_Meta, false, WindowsKeystroke{0x15B, 0x5B}},
        {"Menu is the application key", Qt::Key_Menu, false, WindowsKeystroke{0x15D, 0x5D}},
        {"no counterpart", Qt::Key_Hyper_L, false, std::nullopt},
    };
    for (const QtKeyCase& c : cases)
        EXPECT_EQ(KeystrokeOfQtKey(c.key, c.keypad), c.expected) << c.what;
}

// Every key of the table must come out of the KeyCode steps as itself, in both Num Lock states, and be
// one the catalog knows; otherwise a recorded key would turn into another one or into nothing.
TEST(KeystrokeTables, EveryEvdevKeyNamesItsOwnCatalogRow)
{
    std::set<uint16_t> evdevCodes;
    for (const EvdevKeyRow& row : kEvdevKeyTable) {
        // std::set::insert returns false in second when the code is already present, which catches
        // a duplicated evdev row.
        EXPECT_TRUE(evdevCodes.insert(row.evdevCode).second) << "evdev code " << row.evdevCode << " twice";
        // Both virtual keys of a row must lead back to the row's own scan code: the plain one and
        // virtualKeyNavigation, the one used with Num Lock off.
        EXPECT_EQ(KeyCodeOfKeystroke(row.scanCode, row.virtualKey), row.scanCode) << "evdev " << row.evdevCode;
        EXPECT_EQ(KeyCodeOfKeystroke(row.scanCode, row.virtualKeyNavigation), row.scanCode)
            << "evdev " << row.evdevCode << " with Num Lock off";
        // A scan code with an empty catalog entry would be recorded as nothing, so each row's code
        // must have a key number.
        EXPECT_NE(CatalogEntryOfCode(row.scanCode).keyNumber, kEmptyKeyNumber) << "evdev " << row.evdevCode;
    }
}

}  // namespace
