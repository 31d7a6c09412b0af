// A control's place in a skinned dialog: "x,y,w,h" in section "BUTTONINFO" (or "BUTTONINFO2") of the
// dialog's layout INI file.
#pragma once

#include <QString>
#include <QStringView>

struct LayoutRect {
    qint32 x = 1;
    qint32 y = 1;
    qint32 w = 1;
    qint32 h = 1;

    friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

// What a missing file, section or key reads as. The position (1,1) marks a control that is not part of
// the skin.
inline constexpr QStringView DefaultLayoutValue = u"1,1,1,1,x";

// Layout values are read up to this many characters.
inline constexpr qsizetype MaxLayoutValueChars = 259;

// Four decimal numbers separated by commas, as "%d,%d,%d,%d" reads them: blanks may stand before each
// number, anything after the fourth is ignored. Reading stops at the first field that is not a number in
// the signed 32-bit range or is not followed by a comma; that field and the ones after it keep the
// default's value 1. So "10,20" is (10, 20, 1, 1), and "abc" or an empty value is (1, 1, 1, 1).
LayoutRect ParseLayoutRect(QStringView text);

LayoutRect ReadLayoutRect(const QString& iniPath, QStringView section, QStringView key);
