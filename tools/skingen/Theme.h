// Colours of the default skin: a dark body with one cool accent for interaction and one warm accent for
// "this key carries something", so hover and checked never read as the same thing.
#pragma once

#include <QColor>

namespace Theme {

inline const QColor kWindow{0x12, 0x14, 0x18};
inline const QColor kTitleBar{0x1a, 0x1d, 0x23};
inline const QColor kBody{0x1e, 0x21, 0x27};
inline const QColor kBodyEdge{0x36, 0x3b, 0x45};
inline const QColor kChannel{0x15, 0x17, 0x1b};
inline const QColor kCard{0x19, 0x1c, 0x21};
inline const QColor kCardEdge{0x2c, 0x31, 0x3a};
inline const QColor kWell{0x0d, 0x0f, 0x12};

inline const QColor kCap{0x2b, 0x2f, 0x37};
inline const QColor kCapTop{0x34, 0x39, 0x42};
inline const QColor kCapEdge{0x45, 0x4b, 0x57};
inline const QColor kLegend{0xe6, 0xe9, 0xee};
inline const QColor kLegendDim{0x9a, 0xa0, 0xab};

inline const QColor kAccent{0x1e, 0xc8, 0xe6};  // hover and pressed: cyan
inline const QColor kAccentDeep{0x0a, 0x6e, 0x84};
inline const QColor kChecked{0xff, 0x9a, 0x1f};  // checked: amber
inline const QColor kCheckedDeep{0x5e, 0x32, 0x05};
inline const QColor kMarkOn{0x3c, 0xdc, 0x6e};  // switch mark set: green
inline const QColor kMarkOnDeep{0x12, 0x4a, 0x26};
inline const QColor kMarkOff{0x4a, 0x4e, 0x56};  // switch mark clear: flat grey
inline const QColor kDisabled{0x13, 0x14, 0x17};
inline const QColor kDisabledText{0x85, 0x8b, 0x95};

}  // namespace Theme
