#pragma once

#include "model/KeyTypes.h"

#include <array>

// The key at each KeyIndex of the TX90, for the default key table the program uses until the keyboard
// has reported its own. G1-G5 and Fn are not keys of the catalog and are placed separately.
struct KeyAtIndex {
    KeyIndex index;
    KeyCode code;
};

// The tables below are laid out by hand in columns; the formatter leaves them as they are.
// clang-format off
inline constexpr std::array<KeyAtIndex, 86> kDefaultKeyLayout = {{
    // Row 0
    {0, 0x001},    // Esc
    {2, 0x03B},    // F1
    {3, 0x03C},    // F2
    {4, 0x03D},    // F3
    {5, 0x03E},    // F4
    {6, 0x03F},    // F5
    {7, 0x040},    // F6
    {8, 0x041},    // F7
    {9, 0x042},    // F8
    {10, 0x043},   // F9
    {11, 0x044},   // F10
    {12, 0x057},   // F11
    {13, 0x058},   // F12
    {14, 0x137},   // Print Screen
    {15, 0x046},   // Scroll Lock
    {16, 0x045},   // Pause
    // Row 1
    {21, 0x029},   // ` ~
    {22, 0x002},   // 1
    {23, 0x003},   // 2
    {24, 0x004},   // 3
    {25, 0x005},   // 4
    {26, 0x006},   // 5
    {27, 0x007},   // 6
    {28, 0x008},   // 7
    {29, 0x009},   // 8
    {30, 0x00A},   // 9
    {31, 0x00B},   // 0
    {32, 0x00C},   // - _
    {33, 0x00D},   // = +
    {34, 0x00E},   // Backspace
    {35, 0x152},   // Insert
    {36, 0x147},   // Home
    {37, 0x149},   // Page Up
    // Row 2
    {42, 0x00F},   // Tab
    {43, 0x010},   // Q
    {44, 0x011},   // W
    {45, 0x012},   // E
    {46, 0x013},   // R
    {47, 0x014},   // T
    {48, 0x015},   // Y
    {49, 0x016},   // U
    {50, 0x017},   // I
    {51, 0x018},   // O
    {52, 0x019},   // P
    {53, 0x01A},   // [ {
    {54, 0x01B},   // ] }
    {55, 0x02B},   // \ |
    {56, 0x153},   // Delete
    {57, 0x14F},   // End
    {58, 0x151},   // Page Down
    // Row 3
    {63, 0x03A},   // Caps Lock
    {64, 0x01E},   // A
    {65, 0x01F},   // S
    {66, 0x020},   // D
    {67, 0x021},   // F
    {68, 0x022},   // G
    {69, 0x023},   // H
    {70, 0x024},   // J
    {71, 0x025},   // K
    {72, 0x026},   // L
    {73, 0x027},   // ; :
    {74, 0x028},   // ' "
    {76, 0x01C},   // Enter
    // Row 4
    {84, 0x02A},   // left Shift
    {86, 0x02C},   // Z
    {87, 0x02D},   // X
    {88, 0x02E},   // C
    {89, 0x02F},   // V
    {90, 0x030},   // B
    {91, 0x031},   // N
    {92, 0x032},   // M
    {93, 0x033},   // , <
    {94, 0x034},   // . >
    {95, 0x035},   // / ?
    {97, 0x036},   // right Shift
    {99, 0x148},   // Up
    // Row 5
    {105, 0x01D},  // left Ctrl
    {106, 0x15B},  // left Win
    {107, 0x038},  // left Alt
    {111, 0x039},  // Space
    {115, 0x138},  // right Alt
    {117, 0x15D},  // App
    {118, 0x11D},  // right Ctrl
    {119, 0x14B},  // Left
    {120, 0x150},  // Down
    {121, 0x14D},  // Right
}};
// clang-format on

// The keyboard function the Fn key reports in the default table.
inline constexpr uint8_t kFnKeyFunction = 0xFE;
