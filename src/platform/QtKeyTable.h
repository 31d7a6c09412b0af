// Qt keys and the evdev code of the key that produces them on a US layout, for key events that carry no
// native key code (synthesised ones). Shifted symbols name their unshifted key; the numeric pad is told
// apart by the keypad modifier, in both its Num Lock states.
#pragma once

#include <Qt>

#include <array>
#include <cstdint>

// Each row pairs a Qt key and a keypad state with an evdev code. KeystrokeOfQtKey takes the first
// row that matches both, or else the first that matches the key alone, so row order matters only
// for that fallback. For example, Key_7 with the keypad modifier finds 71 and without it finds 8.
// Key_Enter without the modifier has no row for that state and falls back to 96, and Key_Escape
// with the modifier falls back to 1.
struct QtKeyRow {
    // A Qt::Key value. Several keys may share one evdev code, as Key_1 and Key_Exclam both give 2,
    // and one key may appear twice, once for each keypad state.
    int qtKey;
    // Must equal the event's keypad modifier for the first lookup. It does not pick the digit's
    // virtual key on its own; that also needs the key to be a digit, period or comma. So Key_Home
    // with the keypad reaches 71 with the navigation virtual key, and Key_7 with the keypad
    // reaches 71 with the digit one. Likewise Key_Delete and Key_Comma on the keypad both reach
    // 83, the first as navigation and the second as a digit.
    bool keypad;
    // A Linux evdev key code, not an xkb keycode: KeystrokeOfQtKey passes it to the evdev table
    // without the offset of 8. A code with no row in that table makes the lookup return nullopt.
    uint16_t evdevCode;
};

// The tables below are laid out by hand in columns; the formatter leaves them as they are.
// clang-format off
inline constexpr auto kQtKeyTable = std::to_array<QtKeyRow>({
    {Qt::Key_Escape, false, 1},
    {Qt::Key_1, false, 2}, {Qt::Key_Exclam, false, 2},
    {Qt::Key_2, false, 3}, {Qt::Key_At, false, 3},
    {Qt::Key_3, false, 4}, {Qt::Key_NumberSign, false, 4},
    {Qt::Key_4, false, 5}, {Qt::Key_Dollar, false, 5},
    {Qt::Key_5, false, 6}, {Qt::Key_Percent, false, 6},
    {Qt::Key_6, false, 7}, {Qt::Key_AsciiCircum, false, 7},
    {Qt::Key_7, false, 8}, {Qt::Key_Ampersand, false, 8},
    {Qt::Key_8, false, 9}, {Qt::Key_Asterisk, false, 9},
    {Qt::Key_9, false, 10}, {Qt::Key_ParenLeft, false, 10},
    {Qt::Key_0, false, 11}, {Qt::Key_ParenRight, false, 11},
    {Qt::Key_Minus, false, 12}, {Qt::Key_Underscore, false, 12},
    {Qt::Key_Equal, false, 13}, {Qt::Key_Plus, false, 13},
    {Qt::Key_Backspace, false, 14},
    {Qt::Key_Tab, false, 15}, {Qt::Key_Backtab, false, 15},
    {Qt::Key_Q, false, 16}, {Qt::Key_W, false, 17}, {Qt::Key_E, false, 18}, {Qt::Key_R, false, 19},
    {Qt::Key_T, false, 20}, {Qt::Key_Y, false, 21}, {Qt::Key_U, false, 22}, {Qt::Key_I, false, 23},
    {Qt::Key_O, false, 24}, {Qt::Key_P, false, 25},
    {Qt::Key_BracketLeft, false, 26}, {Qt::Key_BraceLeft, false, 26},
    {Qt::Key_BracketRight, false, 27}, {Qt::Key_BraceRight, false, 27},
    {Qt::Key_Return, false, 28},
    {Qt::Key_Control, false, 29},
    {Qt::Key_A, false, 30}, {Qt::Key_S, false, 31}, {Qt::Key_D, false, 32}, {Qt::Key_F, false, 33},
    {Qt::Key_G, false, 34}, {Qt::Key_H, false, 35}, {Qt::Key_J, false, 36}, {Qt::Key_K, false, 37},
    {Qt::Key_L, false, 38},
    {Qt::Key_Semicolon, false, 39}, {Qt::Key_Colon, false, 39},
    {Qt::Key_Apostrophe, false, 40}, {Qt::Key_QuoteDbl, false, 40},
    {Qt::Key_QuoteLeft, false, 41}, {Qt::Key_AsciiTilde, false, 41},
    {Qt::Key_Shift, false, 42},
    {Qt::Key_Backslash, false, 43}, {Qt::Key_Bar, false, 43},
    {Qt::Key_Z, false, 44}, {Qt::Key_X, false, 45}, {Qt::Key_C, false, 46}, {Qt::Key_V, false, 47},
    {Qt::Key_B, false, 48}, {Qt::Key_N, false, 49}, {Qt::Key_M, false, 50},
    {Qt::Key_Comma, false, 51}, {Qt::Key_Less, false, 51},
    {Qt::Key_Period, false, 52}, {Qt::Key_Greater, false, 52},
    {Qt::Key_Slash, false, 53}, {Qt::Key_Question, false, 53},
    {Qt::Key_Asterisk, true, 55},
    {Qt::Key_Alt, false, 56},
    {Qt::Key_Space, false, 57},
    {Qt::Key_CapsLock, false, 58},
    {Qt::Key_F1, false, 59}, {Qt::Key_F2, false, 60}, {Qt::Key_F3, false, 61}, {Qt::Key_F4, false, 62},
    {Qt::Key_F5, false, 63}, {Qt::Key_F6, false, 64}, {Qt::Key_F7, false, 65}, {Qt::Key_F8, false, 66},
    {Qt::Key_F9, false, 67}, {Qt::Key_F10, false, 68},
    {Qt::Key_NumLock, false, 69},
    {Qt::Key_ScrollLock, false, 70},
    {Qt::Key_7, true, 71}, {Qt::Key_Home, true, 71},
    {Qt::Key_8, true, 72}, {Qt::Key_Up, true, 72},
    {Qt::Key_9, true, 73}, {Qt::Key_PageUp, true, 73},
    {Qt::Key_Minus, true, 74},
    {Qt::Key_4, true, 75}, {Qt::Key_Left, true, 75},
    {Qt::Key_5, true, 76}, {Qt::Key_Clear, true, 76},
    {Qt::Key_6, true, 77}, {Qt::Key_Right, true, 77},
    {Qt::Key_Plus, true, 78},
    {Qt::Key_1, true, 79}, {Qt::Key_End, true, 79},
    {Qt::Key_2, true, 80}, {Qt::Key_Down, true, 80},
    {Qt::Key_3, true, 81}, {Qt::Key_PageDown, true, 81},
    {Qt::Key_0, true, 82}, {Qt::Key_Insert, true, 82},
    {Qt::Key_Period, true, 83}, {Qt::Key_Comma, true, 83}, {Qt::Key_Delete, true, 83},
    {Qt::Key_F11, false, 87}, {Qt::Key_F12, false, 88},
    {Qt::Key_Enter, true, 96},
    {Qt::Key_Slash, true, 98},
    {Qt::Key_Print, false, 99},
    {Qt::Key_AltGr, false, 100},
    {Qt::Key_Home, false, 102}, {Qt::Key_Up, false, 103}, {Qt::Key_PageUp, false, 104},
    {Qt::Key_Left, false, 105}, {Qt::Key_Right, false, 106}, {Qt::Key_End, false, 107},
    {Qt::Key_Down, false, 108}, {Qt::Key_PageDown, false, 109}, {Qt::Key_Insert, false, 110},
    {Qt::Key_Delete, false, 111},
    {Qt::Key_VolumeMute, false, 113}, {Qt::Key_VolumeDown, false, 114}, {Qt::Key_VolumeUp, false, 115},
    {Qt::Key_PowerOff, false, 116},
    {Qt::Key_Pause, false, 119},
    {Qt::Key_Meta, false, 125}, {Qt::Key_Super_L, false, 125}, {Qt::Key_Super_R, false, 126},
    {Qt::Key_Menu, false, 127},
    {Qt::Key_Stop, false, 128},
    {Qt::Key_Calculator, false, 140},
    {Qt::Key_Sleep, false, 142},
    {Qt::Key_WakeUp, false, 143},
    {Qt::Key_LaunchMail, false, 155},
    {Qt::Key_Favorites, false, 156},
    {Qt::Key_Back, false, 158}, {Qt::Key_Forward, false, 159},
    {Qt::Key_MediaNext, false, 163},
    {Qt::Key_MediaTogglePlayPause, false, 164}, {Qt::Key_MediaPlay, false, 164},
    {Qt::Key_MediaPrevious, false, 165},
    {Qt::Key_MediaStop, false, 166},
    {Qt::Key_HomePage, false, 172},
    {Qt::Key_Refresh, false, 173},
    {Qt::Key_F13, false, 183},
    {Qt::Key_Search, false, 217},
    {Qt::Key_LaunchMedia, false, 226},
});
// clang-format on
