#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// One row of the key catalog. The row's KeyCode is implied by its position (see CatalogRow/CodeOfRow).
struct KeyCatalogRow {
    uint16_t keyNumber;           // place in the editors' key list; 0x8001+ special rows; 0xFFFF empty row
    uint8_t virtualKey;           // Windows virtual-key code; 0xFF when the key has none
    uint8_t secondVirtualKey;     // numeric-pad digits and decimal: the code they send with Num Lock off
    uint8_t deviceUsage;          // the byte the keyboard's key tables use; 0 for none
    std::u16string_view nameKey;  // language-file key of the display name; empty when unnamed
};

inline constexpr uint16_t kEmptyKeyNumber = 0xFFFF;
inline constexpr KeyCatalogRow kEmptyKeyCatalogRow{kEmptyKeyNumber, 0xFF, 0xFF, 0x00, u""};

// The tables below are laid out by hand in columns; the formatter leaves them as they are.
// clang-format off
// Rows 0x00-0x7F belong to the codes 0x000-0x07F, rows 0x80-0xFF to the codes 0x100-0x17F; the
// comment after each row names its code and key, then the virtual key(s).
//
// Device usages of keyboard keys are the USB HID keyboard-page usages. Break has no usage of its
// own: it is Ctrl with the Pause key, so it carries the Pause key's usage 0x48 (a key looked up by
// usage 0x48 still resolves to Pause, whose row comes first).
//
// Virtual keys that Windows does not define for a key: wheel steps use 0xD1/0xD2, and the program's
// own functions (double click, pan, zoom, clipboard, window and office launchers) use 0x88-0x8F and
// 0x92-0x97; 0x90/0x91 are left out of that range because they are the real Num Lock and Scroll Lock.
inline constexpr std::array<KeyCatalogRow, 256> KeyCatalog = {{
    kEmptyKeyCatalogRow,  // 0x000
    {37, 0x1B, 0x1B, 0x29, u"IDS_KEYBOARD_ESC"},  // 0x001 Esc; VK_ESCAPE
    {26, 0x31, 0x31, 0x1E, u"IDS_KEYBOARD_1"},  // 0x002 1; VK '1'
    {27, 0x32, 0x32, 0x1F, u"IDS_KEYBOARD_2"},  // 0x003 2; VK '2'
    {28, 0x33, 0x33, 0x20, u"IDS_KEYBOARD_3"},  // 0x004 3; VK '3'
    {29, 0x34, 0x34, 0x21, u"IDS_KEYBOARD_4"},  // 0x005 4; VK '4'
    {30, 0x35, 0x35, 0x22, u"IDS_KEYBOARD_5"},  // 0x006 5; VK '5'
    {31, 0x36, 0x36, 0x23, u"IDS_KEYBOARD_6"},  // 0x007 6; VK '6'
    {32, 0x37, 0x37, 0x24, u"IDS_KEYBOARD_7"},  // 0x008 7; VK '7'
    {33, 0x38, 0x38, 0x25, u"IDS_KEYBOARD_8"},  // 0x009 8; VK '8'
    {34, 0x39, 0x39, 0x26, u"IDS_KEYBOARD_9"},  // 0x00A 9; VK '9'
    {35, 0x30, 0x30, 0x27, u"IDS_KEYBOARD_0"},  // 0x00B 0; VK '0'
    {41, 0xBD, 0xBD, 0x2D, u"IDS_KEYBOARD_MINUS"},  // 0x00C - _; VK_OEM_MINUS
    {42, 0xBB, 0xBB, 0x2E, u"IDS_KEYBOARD_EQU"},  // 0x00D = +; VK_OEM_PLUS
    {38, 0x08, 0x08, 0x2A, u"IDS_KEYBOARD_BS"},  // 0x00E Backspace; VK_BACK
    {39, 0x09, 0x09, 0x2B, u"IDS_KEYBOARD_TAB"},  // 0x00F Tab; VK_TAB
    {16, 0x51, 0x51, 0x14, u"IDS_KEYBOARD_Q"},  // 0x010 Q; VK 'Q'
    {22, 0x57, 0x57, 0x1A, u"IDS_KEYBOARD_W"},  // 0x011 W; VK 'W'
    {4, 0x45, 0x45, 0x08, u"IDS_KEYBOARD_E"},  // 0x012 E; VK 'E'
    {17, 0x52, 0x52, 0x15, u"IDS_KEYBOARD_R"},  // 0x013 R; VK 'R'
    {19, 0x54, 0x54, 0x17, u"IDS_KEYBOARD_T"},  // 0x014 T; VK 'T'
    {24, 0x59, 0x59, 0x1C, u"IDS_KEYBOARD_Y"},  // 0x015 Y; VK 'Y'
    {20, 0x55, 0x55, 0x18, u"IDS_KEYBOARD_U"},  // 0x016 U; VK 'U'
    {8, 0x49, 0x49, 0x0C, u"IDS_KEYBOARD_I"},  // 0x017 I; VK 'I'
    {14, 0x4F, 0x4F, 0x12, u"IDS_KEYBOARD_O"},  // 0x018 O; VK 'O'
    {15, 0x50, 0x50, 0x13, u"IDS_KEYBOARD_P"},  // 0x019 P; VK 'P'
    {43, 0xDB, 0xDB, 0x2F, u"IDS_KEYBOARD_SB1"},  // 0x01A [ {; VK_OEM_4
    {44, 0xDD, 0xDD, 0x30, u"IDS_KEYBOARD_SB2"},  // 0x01B ] }; VK_OEM_6
    {36, 0x0D, 0x0D, 0x28, u"IDS_KEYBOARD_ENTER"},  // 0x01C Enter; VK_RETURN
    {98, 0xA2, 0xA2, 0xE0, u"IDS_KEYBOARD_LCTRL"},  // 0x01D left Ctrl; VK_LCONTROL
    {0, 0x41, 0x41, 0x04, u"IDS_KEYBOARD_A"},  // 0x01E A; VK 'A'
    {18, 0x53, 0x53, 0x16, u"IDS_KEYBOARD_S"},  // 0x01F S; VK 'S'
    {3, 0x44, 0x44, 0x07, u"IDS_KEYBOARD_D"},  // 0x020 D; VK 'D'
    {5, 0x46, 0x46, 0x09, u"IDS_KEYBOARD_F"},  // 0x021 F; VK 'F'
    {6, 0x47, 0x47, 0x0A, u"IDS_KEYBOARD_G"},  // 0x022 G; VK 'G'
    {7, 0x48, 0x48, 0x0B, u"IDS_KEYBOARD_H"},  // 0x023 H; VK 'H'
    {9, 0x4A, 0x4A, 0x0D, u"IDS_KEYBOARD_J"},  // 0x024 J; VK 'J'
    {10, 0x4B, 0x4B, 0x0E, u"IDS_KEYBOARD_K"},  // 0x025 K; VK 'K'
    {11, 0x4C, 0x4C, 0x0F, u"IDS_KEYBOARD_L"},  // 0x026 L; VK 'L'
    {46, 0xBA, 0xBA, 0x33, u"IDS_KEYBOARD_SEM"},  // 0x027 ; :; VK_OEM_1
    {47, 0xDE, 0xDE, 0x34, u"IDS_KEYBOARD_QUOT"},  // 0x028 ' "; VK_OEM_7
    {48, 0xC0, 0xC0, 0x35, u"IDS_KEYBOARD_AID1"},  // 0x029 ` ~; VK_OEM_3
    {99, 0xA0, 0xA0, 0xE1, u"IDS_KEYBOARD_LSHIFT"},  // 0x02A left Shift; VK_LSHIFT
    {45, 0xDC, 0xDC, 0x31, u"IDS_KEYBOARD_AV"},  // 0x02B \ |; VK_OEM_5
    {25, 0x5A, 0x5A, 0x1D, u"IDS_KEYBOARD_Z"},  // 0x02C Z; VK 'Z'
    {23, 0x58, 0x58, 0x1B, u"IDS_KEYBOARD_X"},  // 0x02D X; VK 'X'
    {2, 0x43, 0x43, 0x06, u"IDS_KEYBOARD_C"},  // 0x02E C; VK 'C'
    {21, 0x56, 0x56, 0x19, u"IDS_KEYBOARD_V"},  // 0x02F V; VK 'V'
    {1, 0x42, 0x42, 0x05, u"IDS_KEYBOARD_B"},  // 0x030 B; VK 'B'
    {13, 0x4E, 0x4E, 0x11, u"IDS_KEYBOARD_N"},  // 0x031 N; VK 'N'
    {12, 0x4D, 0x4D, 0x10, u"IDS_KEYBOARD_M"},  // 0x032 M; VK 'M'
    {49, 0xBC, 0xBC, 0x36, u"IDS_KEYBOARD_COMMA"},  // 0x033 , <; VK_OEM_COMMA
    {50, 0xBE, 0xBE, 0x37, u"IDS_KEYBOARD_PER"},  // 0x034 . >; VK_OEM_PERIOD
    {51, 0xBF, 0xBF, 0x38, u"IDS_KEYBOARD_VIR"},  // 0x035 / ?; VK_OEM_2
    {103, 0xA1, 0xA1, 0xE5, u"IDS_KEYBOARD_RSHIFT"},  // 0x036 right Shift; VK_RSHIFT
    {81, 0x6A, 0x6A, 0x55, u"IDS_KEYBOARD_S_AST"},  // 0x037 Num *; VK_MULTIPLY
    {100, 0xA4, 0xA4, 0xE2, u"IDS_KEYBOARD_LALT"},  // 0x038 left Alt; VK_LMENU
    {40, 0x20, 0x20, 0x2C, u"IDS_KEYBOARD_SPACE"},  // 0x039 Space; VK_SPACE
    {78, 0x14, 0x14, 0x39, u"IDS_KEYBOARD_CAPS"},  // 0x03A Caps Lock; VK_CAPITAL
    {52, 0x70, 0x70, 0x3A, u"IDS_KEYBOARD_F1"},  // 0x03B F1; VK_F1
    {53, 0x71, 0x71, 0x3B, u"IDS_KEYBOARD_F2"},  // 0x03C F2; VK_F2
    {54, 0x72, 0x72, 0x3C, u"IDS_KEYBOARD_F3"},  // 0x03D F3; VK_F3
    {55, 0x73, 0x73, 0x3D, u"IDS_KEYBOARD_F4"},  // 0x03E F4; VK_F4
    {56, 0x74, 0x74, 0x3E, u"IDS_KEYBOARD_F5"},  // 0x03F F5; VK_F5
    {57, 0x75, 0x75, 0x3F, u"IDS_KEYBOARD_F6"},  // 0x040 F6; VK_F6
    {58, 0x76, 0x76, 0x40, u"IDS_KEYBOARD_F7"},  // 0x041 F7; VK_F7
    {59, 0x77, 0x77, 0x41, u"IDS_KEYBOARD_F8"},  // 0x042 F8; VK_F8
    {60, 0x78, 0x78, 0x42, u"IDS_KEYBOARD_F9"},  // 0x043 F9; VK_F9
    {61, 0x79, 0x79, 0x43, u"IDS_KEYBOARD_F10"},  // 0x044 F10; VK_F10
    {65, 0x13, 0x13, 0x48, u"IDS_KEYBOARD_PAUSE"},  // 0x045 Pause; VK_PAUSE
    {77, 0x91, 0x91, 0x47, u"IDS_KEYBOARD_SCROLL"},  // 0x046 Scroll Lock; VK_SCROLL
    {91, 0x67, 0x24, 0x5F, u"IDS_KEYBOARD_S_7"},  // 0x047 Num 7; VK_NUMPAD7 / VK_HOME
    {92, 0x68, 0x26, 0x60, u"IDS_KEYBOARD_S_8"},  // 0x048 Num 8; VK_NUMPAD8 / VK_UP
    {93, 0x69, 0x21, 0x61, u"IDS_KEYBOARD_S_9"},  // 0x049 Num 9; VK_NUMPAD9 / VK_PRIOR
    {82, 0x6D, 0x6D, 0x56, u"IDS_KEYBOARD_S_MINUS"},  // 0x04A Num -; VK_SUBTRACT
    {88, 0x64, 0x25, 0x5C, u"IDS_KEYBOARD_S_4"},  // 0x04B Num 4; VK_NUMPAD4 / VK_LEFT
    {89, 0x65, 0x0C, 0x5D, u"IDS_KEYBOARD_S_5"},  // 0x04C Num 5; VK_NUMPAD5 / VK_CLEAR
    {90, 0x66, 0x27, 0x5E, u"IDS_KEYBOARD_S_6"},  // 0x04D Num 6; VK_NUMPAD6 / VK_RIGHT
    {83, 0x6B, 0x6B, 0x57, u"IDS_KEYBOARD_S_PLUS"},  // 0x04E Num +; VK_ADD
    {85, 0x61, 0x23, 0x59, u"IDS_KEYBOARD_S_1"},  // 0x04F Num 1; VK_NUMPAD1 / VK_END
    {86, 0x62, 0x28, 0x5A, u"IDS_KEYBOARD_S_2"},  // 0x050 Num 2; VK_NUMPAD2 / VK_DOWN
    {87, 0x63, 0x22, 0x5B, u"IDS_KEYBOARD_S_3"},  // 0x051 Num 3; VK_NUMPAD3 / VK_NEXT
    {94, 0x60, 0x2D, 0x62, u"IDS_KEYBOARD_S_0"},  // 0x052 Num 0; VK_NUMPAD0 / VK_INSERT
    {95, 0x6E, 0x2E, 0x63, u"IDS_KEYBOARD_S_DEL"},  // 0x053 Num .; VK_DECIMAL / VK_DELETE
    {0x8012, 0x2C, 0x2C, 0x00, u"IDS_KEYBOARD_SYSREQ"},  // 0x054 Sys Req (Alt+Print Screen); VK_SNAPSHOT
    kEmptyKeyCatalogRow,  // 0x055
    {96, 0xE2, 0xE2, 0x64, u"IDS_KEYBOARD_K45"},  // 0x056 102nd key \ |; VK_OEM_102
    {62, 0x7A, 0x7A, 0x44, u"IDS_KEYBOARD_F11"},  // 0x057 F11; VK_F11
    {63, 0x7B, 0x7B, 0x45, u"IDS_KEYBOARD_F12"},  // 0x058 F12; VK_F12
    kEmptyKeyCatalogRow,  // 0x059
    kEmptyKeyCatalogRow,  // 0x05A
    kEmptyKeyCatalogRow,  // 0x05B
    kEmptyKeyCatalogRow,  // 0x05C
    kEmptyKeyCatalogRow,  // 0x05D
    kEmptyKeyCatalogRow,  // 0x05E
    kEmptyKeyCatalogRow,  // 0x05F
    kEmptyKeyCatalogRow,  // 0x060
    kEmptyKeyCatalogRow,  // 0x061
    kEmptyKeyCatalogRow,  // 0x062
    kEmptyKeyCatalogRow,  // 0x063
    {0x802D, 0x7C, 0x7C, 0x00, u""},  // 0x064 F13; VK_F13
    kEmptyKeyCatalogRow,  // 0x065
    kEmptyKeyCatalogRow,  // 0x066
    kEmptyKeyCatalogRow,  // 0x067
    kEmptyKeyCatalogRow,  // 0x068
    kEmptyKeyCatalogRow,  // 0x069
    kEmptyKeyCatalogRow,  // 0x06A
    kEmptyKeyCatalogRow,  // 0x06B
    kEmptyKeyCatalogRow,  // 0x06C
    kEmptyKeyCatalogRow,  // 0x06D
    kEmptyKeyCatalogRow,  // 0x06E
    kEmptyKeyCatalogRow,  // 0x06F
    {0x8018, 0xF2, 0xF2, 0x88, u"IDS_KEYBOARD_ROMA"},  // 0x070 ROMA (133); VK_OEM_COPY, Hiragana
    {0x8019, 0x19, 0x19, 0x91, u"IDS_KEYBOARD_KL"},  // 0x071 KL (Hanja); VK_HANJA
    {0x801A, 0x15, 0x15, 0x90, u"IDS_KEYBOARD_KR"},  // 0x072 KR (Hangul); VK_HANGUL
    {0x8014, 0xC1, 0xC1, 0x87, u"IDS_KEYBOARD_K56"},  // 0x073 K56 (Ro); VK_ABNT_C1
    kEmptyKeyCatalogRow,  // 0x074
    kEmptyKeyCatalogRow,  // 0x075
    kEmptyKeyCatalogRow,  // 0x076
    kEmptyKeyCatalogRow,  // 0x077
    kEmptyKeyCatalogRow,  // 0x078
    {0x8017, 0x1C, 0x1C, 0x8A, u"IDS_KEYBOARD_CHG"},  // 0x079 CHG (132); VK_CONVERT
    kEmptyKeyCatalogRow,  // 0x07A
    {0x8016, 0x1D, 0x1D, 0x8B, u"IDS_KEYBOARD_N_CHG"},  // 0x07B N-CHG (131); VK_NONCONVERT
    kEmptyKeyCatalogRow,  // 0x07C
    {0x8013, 0xDC, 0xDC, 0x89, u"IDS_KEYBOARD_K14"},  // 0x07D K14 (Yen); VK_OEM_5
    {0x8015, 0xC2, 0xC2, 0x85, u"IDS_KEYBOARD_K107"},  // 0x07E K107 (keypad comma); VK_ABNT_C2
    kEmptyKeyCatalogRow,  // 0x07F
    kEmptyKeyCatalogRow,  // 0x100
    kEmptyKeyCatalogRow,  // 0x101
    kEmptyKeyCatalogRow,  // 0x102
    kEmptyKeyCatalogRow,  // 0x103
    kEmptyKeyCatalogRow,  // 0x104
    kEmptyKeyCatalogRow,  // 0x105
    kEmptyKeyCatalogRow,  // 0x106
    kEmptyKeyCatalogRow,  // 0x107
    kEmptyKeyCatalogRow,  // 0x108
    kEmptyKeyCatalogRow,  // 0x109
    kEmptyKeyCatalogRow,  // 0x10A
    kEmptyKeyCatalogRow,  // 0x10B
    kEmptyKeyCatalogRow,  // 0x10C
    kEmptyKeyCatalogRow,  // 0x10D
    kEmptyKeyCatalogRow,  // 0x10E
    kEmptyKeyCatalogRow,  // 0x10F
    {0x8021, 0xB1, 0xB1, 0xD0, u"MEDIA_PREV_TRACK_4"},  // 0x110 Prev Track; VK_MEDIA_PREV_TRACK
    kEmptyKeyCatalogRow,  // 0x111
    kEmptyKeyCatalogRow,  // 0x112
    kEmptyKeyCatalogRow,  // 0x113
    kEmptyKeyCatalogRow,  // 0x114
    kEmptyKeyCatalogRow,  // 0x115
    kEmptyKeyCatalogRow,  // 0x116
    kEmptyKeyCatalogRow,  // 0x117
    kEmptyKeyCatalogRow,  // 0x118
    {0x8022, 0xB0, 0xB0, 0xD1, u"MEDIA_Next_TRACK_5"},  // 0x119 Next Track; VK_MEDIA_NEXT_TRACK
    kEmptyKeyCatalogRow,  // 0x11A
    kEmptyKeyCatalogRow,  // 0x11B
    {84, 0x0D, 0x0D, 0x58, u"IDS_KEYBOARD_S_ENTER"},  // 0x11C Num Enter; VK_RETURN
    {102, 0xA3, 0xA3, 0xE4, u"IDS_KEYBOARD_RCTRL"},  // 0x11D right Ctrl; VK_RCONTROL
    kEmptyKeyCatalogRow,  // 0x11E
    kEmptyKeyCatalogRow,  // 0x11F
    {0x8025, 0xAD, 0xAD, 0xCD, u"MEDIA_MUTE_8"},  // 0x120 Mute; VK_VOLUME_MUTE
    {0x801C, 0xB7, 0xB7, 0xC4, u"MEDIA_CALC_17"},  // 0x121 Calc; VK_LAUNCH_APP2
    {0x801F, 0xB3, 0xB3, 0xCE, u"MEDIA_PALY_PAUSE_2"},  // 0x122 Play/Pause; VK_MEDIA_PLAY_PAUSE
    kEmptyKeyCatalogRow,  // 0x123
    {0x8020, 0xB2, 0xB2, 0xCF, u"MEDIA_STOP_PALY_3"},  // 0x124 Stop Play; VK_MEDIA_STOP
    kEmptyKeyCatalogRow,  // 0x125
    kEmptyKeyCatalogRow,  // 0x126
    kEmptyKeyCatalogRow,  // 0x127
    kEmptyKeyCatalogRow,  // 0x128
    kEmptyKeyCatalogRow,  // 0x129
    kEmptyKeyCatalogRow,  // 0x12A
    kEmptyKeyCatalogRow,  // 0x12B
    kEmptyKeyCatalogRow,  // 0x12C
    kEmptyKeyCatalogRow,  // 0x12D
    {0x8024, 0xAE, 0xAE, 0xC1, u"MEDIA_V_LOW_6"},  // 0x12E V-; VK_VOLUME_DOWN
    kEmptyKeyCatalogRow,  // 0x12F
    {0x8023, 0xAF, 0xAF, 0xC0, u"MEDIA_V_ADD_7"},  // 0x130 V+; VK_VOLUME_UP
    kEmptyKeyCatalogRow,  // 0x131
    {0x8026, 0xAC, 0xAC, 0xC7, u"MEDIA_WWW_HOME_9"},  // 0x132 WWW Home; VK_BROWSER_HOME
    kEmptyKeyCatalogRow,  // 0x133
    kEmptyKeyCatalogRow,  // 0x134
    {80, 0x6F, 0x6F, 0x54, u"IDS_KEYBOARD_S_VIR"},  // 0x135 Num /; VK_DIVIDE
    {103, 0xA1, 0xA1, 0xE5, u"IDS_KEYBOARD_RSHIFT"},  // 0x136 right Shift, extended; VK_RSHIFT
    {64, 0x2C, 0x2C, 0x46, u"IDS_KEYBOARD_PRINT"},  // 0x137 Print Screen; VK_SNAPSHOT
    {104, 0xA5, 0xA5, 0xE6, u"IDS_KEYBOARD_RALT"},  // 0x138 right Alt; VK_RMENU
    kEmptyKeyCatalogRow,  // 0x139
    kEmptyKeyCatalogRow,  // 0x13A
    kEmptyKeyCatalogRow,  // 0x13B
    kEmptyKeyCatalogRow,  // 0x13C
    kEmptyKeyCatalogRow,  // 0x13D
    kEmptyKeyCatalogRow,  // 0x13E
    kEmptyKeyCatalogRow,  // 0x13F
    kEmptyKeyCatalogRow,  // 0x140
    kEmptyKeyCatalogRow,  // 0x141
    kEmptyKeyCatalogRow,  // 0x142
    kEmptyKeyCatalogRow,  // 0x143
    kEmptyKeyCatalogRow,  // 0x144
    {79, 0x90, 0x90, 0x53, u"IDS_KEYBOARD_NUM"},  // 0x145 Num Lock; VK_NUMLOCK
    {66, 0x03, 0x03, 0x48, u"IDS_KEYBOARD_BREAK"},  // 0x146 Break; VK_CANCEL
    {69, 0x24, 0x24, 0x4A, u"IDS_KEYBOARD_HOME"},  // 0x147 Home; VK_HOME
    {73, 0x26, 0x26, 0x52, u"IDS_KEYBOARD_UP"},  // 0x148 Up; VK_UP
    {71, 0x21, 0x21, 0x4B, u"IDS_KEYBOARD_PAGE_UP"},  // 0x149 Page Up; VK_PRIOR
    kEmptyKeyCatalogRow,  // 0x14A
    {75, 0x25, 0x25, 0x50, u"IDS_KEYBOARD_LEFT"},  // 0x14B Left; VK_LEFT
    kEmptyKeyCatalogRow,  // 0x14C
    {76, 0x27, 0x27, 0x4F, u"IDS_KEYBOARD_RIGHT"},  // 0x14D Right; VK_RIGHT
    kEmptyKeyCatalogRow,  // 0x14E
    {70, 0x23, 0x23, 0x4D, u"IDS_KEYBOARD_END"},  // 0x14F End; VK_END
    {74, 0x28, 0x28, 0x51, u"IDS_KEYBOARD_DOWN"},  // 0x150 Down; VK_DOWN
    {72, 0x22, 0x22, 0x4E, u"IDS_KEYBOARD_PAGE_DOWN"},  // 0x151 Page Down; VK_NEXT
    {67, 0x2D, 0x2D, 0x49, u"IDS_KEYBOARD_INSERT"},  // 0x152 Insert; VK_INSERT
    {68, 0x2E, 0x2E, 0x4C, u"IDS_KEYBOARD_DELETE"},  // 0x153 Delete; VK_DELETE
    kEmptyKeyCatalogRow,  // 0x154
    kEmptyKeyCatalogRow,  // 0x155
    kEmptyKeyCatalogRow,  // 0x156
    kEmptyKeyCatalogRow,  // 0x157
    kEmptyKeyCatalogRow,  // 0x158
    kEmptyKeyCatalogRow,  // 0x159
    kEmptyKeyCatalogRow,  // 0x15A
    {101, 0x5B, 0x5B, 0xE3, u"IDS_KEYBOARD_LWIN"},  // 0x15B left Win; VK_LWIN
    {105, 0x5C, 0x5C, 0xE7, u"IDS_KEYBOARD_RWIN"},  // 0x15C right Win; VK_RWIN
    {97, 0x5D, 0x5D, 0x65, u"IDS_KEYBOARD_APP"},  // 0x15D App; VK_APPS
    {0x8001, 0xFF, 0xFF, 0x81, u"IDS_KEYBOARD_POWER"},  // 0x15E Power; no virtual key
    {0x8002, 0x5F, 0x5F, 0x82, u"IDS_KEYBOARD_SLEEP"},  // 0x15F Sleep; VK_SLEEP
    kEmptyKeyCatalogRow,  // 0x160
    {109, 0xD1, 0xD1, 0xF4, u"IDS_KEYBOARD_ROLL_UP"},  // 0x161 wheel up; no system code
    {110, 0xD2, 0xD2, 0xF5, u"IDS_KEYBOARD_ROLL_DOWN"},  // 0x162 wheel down; no system code
    {0x8003, 0xFF, 0xFF, 0x83, u"IDS_KEYBOARD_WAKE"},  // 0x163 Wake; no virtual key
    kEmptyKeyCatalogRow,  // 0x164
    {0x802C, 0xAA, 0xAA, 0xC6, u"MEDIA_WWW_SEARCH_15"},  // 0x165 WWW Search; VK_BROWSER_SEARCH
    {0x802B, 0xAB, 0xAB, 0xCC, u"MEDIA_WWW_FAVORITE_14"},  // 0x166 WWW Favorite; VK_BROWSER_FAVORITES
    {0x8027, 0xA8, 0xA8, 0xCB, u"MEDIA_WWW_REFRESH_10"},  // 0x167 WWW Refresh; VK_BROWSER_REFRESH
    {0x8028, 0xA9, 0xA9, 0xCA, u"MEDIA_WWW_STOP_11"},  // 0x168 WWW Stop; VK_BROWSER_STOP
    {0x802A, 0xA7, 0xA7, 0xC9, u"MEDIA_WWW_FORWARD_13"},  // 0x169 WWW Forward; VK_BROWSER_FORWARD
    {0x8029, 0xA6, 0xA6, 0xC8, u"MEDIA_WWW_BACK_12"},  // 0x16A WWW Back; VK_BROWSER_BACK
    {0x801B, 0xB6, 0xB6, 0xC5, u"MEDIA_MY_PC_16"},  // 0x16B My PC; VK_LAUNCH_APP1
    {0x801D, 0xB4, 0xB4, 0xC3, u"MEDIA_MAIL_18"},  // 0x16C Mail; VK_LAUNCH_MAIL
    {0x801E, 0xB5, 0xB5, 0xC2, u"MEDIA_PALYER_1"},  // 0x16D Media Player; VK_LAUNCH_MEDIA_SELECT
    {0x8005, 0x89, 0x89, 0x00, u"IDS_KEYBOARD_MOU_PANLEFT"},  // 0x16E Pan Left; a code of our own
    {0x8006, 0x8A, 0x8A, 0x00, u"IDS_KEYBOARD_MOU_PANRIGHT"},  // 0x16F Pan Right; a code of our own
    {0x8004, 0x88, 0x88, 0x00, u"IDS_KEYBOARD_MOU_DBCLICK"},  // 0x170 Double Click; a code of our own
    {106, 0x01, 0x01, 0xF1, u"IDS_KEYBOARD_MOU_LEFT"},  // 0x171 left button; VK_LBUTTON
    {107, 0x02, 0x02, 0xF2, u"IDS_KEYBOARD_MOU_RIGHT"},  // 0x172 right button; VK_RBUTTON
    {108, 0x04, 0x04, 0xF3, u"IDS_KEYBOARD_MOU_MIDDLE"},  // 0x173 middle button; VK_MBUTTON
    {0x8007, 0x8B, 0x8B, 0xD2, u"IDS_KEYBOARD_FUNC_ZOOMOUT"},  // 0x174 Zoom-; a code of our own
    {0x8008, 0x8C, 0x8C, 0xD3, u"IDS_KEYBOARD_FUNC_ZOOMIN"},  // 0x175 Zoom+; a code of our own
    {0x8009, 0x8D, 0x8D, 0x00, u"IDS_KEYBOARD_FUNC_COPY"},  // 0x176 Copy; a code of our own
    {0x800A, 0x8E, 0x8E, 0x00, u"IDS_KEYBOARD_FUNC_CUT"},  // 0x177 Cut; a code of our own
    {0x800B, 0x8F, 0x8F, 0x00, u"IDS_KEYBOARD_FUNC_PASTE"},  // 0x178 Paste; a code of our own
    {0x800C, 0x92, 0x92, 0x00, u"IDS_KEYBOARD_FUNC_MINI"},  // 0x179 Minimize; a code of our own
    {0x800D, 0x93, 0x93, 0x00, u"IDS_KEYBOARD_FUNC_MAXI"},  // 0x17A Maximize; a code of our own
    {0x800E, 0x94, 0x94, 0xD4, u"IDS_KEYBOARD_FUNC_WORD"},  // 0x17B Word; a code of our own
    {0x800F, 0x95, 0x95, 0xD5, u"IDS_KEYBOARD_FUNC_EXCEL"},  // 0x17C Excel; a code of our own
    {0x8010, 0x96, 0x96, 0x00, u"IDS_KEYBOARD_FUNC_POWERPOINT"},  // 0x17D PowerPoint; a code of our own
    {0x8011, 0x97, 0x97, 0x00, u"IDS_KEYBOARD_FUNC_CALENDAR"},  // 0x17E Calendar; a code of our own
    kEmptyKeyCatalogRow,  // 0x17F
}};
// clang-format on
