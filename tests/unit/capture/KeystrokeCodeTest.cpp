/*
 * Checks KeyCodeOfKeystroke against pairs of a scan code, in which 0x100 marks an extended key,
 * and a virtual key. The expected KeyCode is the scan code where the catalog's row for it agrees
 * with the virtual key. Otherwise it is the virtual key's own row, and kNoKey when neither is
 * known.
 */
#include "model/KeystrokeCode.h"

#include <gtest/gtest.h>

namespace {

struct KeystrokeCase {
    const char* what;
    uint16_t scanCode;
    uint8_t virtualKey;
    KeyCode expected;
};

TEST(KeystrokeCode, FollowsTheScanCodeWhereTheCatalogAgreesAndTheVirtualKeyElsewhere)
{
    // The rows with 0x000 and 0x100 show that a zero scan code, with or without the extended bit,
    // leaves the choice to the virtual key.
    const KeystrokeCase cases[] = {
        {"A", 0x1E, 0x41, 0x1E},
        {"right Shift with the generic VK_SHIFT stays right Shift", 0x36, 0x10, 0x36},
        {"right Shift with VK_RSHIFT", 0x36, 0xA1, 0x36},
        {"left Shift with VK_SHIFT, through the virtual-key table", 0x2A, 0x10, 0x2A},
        {"right Ctrl, extended, with VK_CONTROL", 0x11D, 0x11, 0x11D},
        {"right Alt, extended, with VK_MENU", 0x138, 0x12, 0x138},
        {"Home, extended", 0x147, 0x24, 0x147},
        {"Delete, extended", 0x153, 0x2E, 0x153},
        {"Num 7 with Num Lock on", 0x47, 0x67, 0x47},
        {"Num 7 with Num Lock off sends VK_HOME", 0x47, 0x24, 0x47},
        {"Num 5 with Num Lock off sends VK_CLEAR", 0x4C, 0x0C, 0x4C},
        {"Num . with Num Lock off sends VK_DELETE", 0x53, 0x2E, 0x53},
        {"Num Enter, extended", 0x11C, 0x0D, 0x11C},
        {"Num /, extended", 0x135, 0x6F, 0x135},
        {"Print Screen", 0x137, 0x2C, 0x137},
        {"Alt with Print Screen is Sys Req", 0x54, 0x2C, 0x54},
        {"Print Screen without a scan code", 0x000, 0x2C, 0x137},
        {"extended bit alone, no scan code: the virtual key decides", 0x100, 0x41, 0x1E},
        {"Pause", 0x45, 0x13, 0x45},
        {"Num Lock, extended", 0x145, 0x90, 0x145},
        {"left Windows", 0x15B, 0x5B, 0x15B},
        {"right Windows", 0x15C, 0x5C, 0x15C},
        {"application key", 0x15D, 0x5D, 0x15D},
        {"Power has no virtual key: the scan code stands", 0x15E, 0xFF, 0x15E},
        {"scan code and virtual key disagree: the virtual key's key", 0x15, 0x5A, 0x2C},
        {"empty catalog row: the virtual key's key", 0x59, 0x41, 0x1E},
        {"nothing known", 0x59, 0x00, kNoKey},
    };
    // The what text names the failing row, since a plain loop gets no name per case.
    for (const KeystrokeCase& c : cases)
        EXPECT_EQ(KeyCodeOfKeystroke(c.scanCode, c.virtualKey), c.expected) << c.what;
}

}  // namespace
