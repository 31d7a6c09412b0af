/*
 * Places dialog controls from rectangles that ReadLayoutRect reads from the layout INI file.
 * Positions are used as read; width and height are clamped first. Image buttons also take the
 * rectangle's corner as their offset into the skin sheets.
 */
#include "SkinPlacement.h"

#include "CPngButton.h"
#include "SkinSheet.h"
#include "storage/LayoutRect.h"

#include <QWidget>

#include <algorithm>

namespace {

// Layout files are input from outside: sizes are kept within what a widget can have.
QSize SafeSize(const LayoutRect& r)
{
    // For example, a width of -5 becomes 0, and a height above QWIDGETSIZE_MAX becomes
    // QWIDGETSIZE_MAX.
    return QSize(std::clamp(r.w, 0, QWIDGETSIZE_MAX), std::clamp(r.h, 0, QWIDGETSIZE_MAX));
}

void MoveAndSize(QWidget& control, const LayoutRect& r)
{
    control.setGeometry(QRect(QPoint(r.x, r.y), SafeSize(r)));
}

}  // namespace

void PlaceControl(QWidget& control, const QString& iniPath, QStringView section, QStringView key)
{
    MoveAndSize(control, ReadLayoutRect(iniPath, section, key));
}

void PlaceControlKeepSize(QWidget& control, const QString& iniPath, QStringView section, QStringView key)
{
    const LayoutRect r = ReadLayoutRect(iniPath, section, key);
    control.move(r.x, r.y);
    // repaint() draws at once rather than waiting for an update.
    control.repaint();
}

void PlaceImageButton(CPngButton& button, const QString& iniPath, QStringView section, QStringView key,
                      const SheetSet& sheets)
{
    const LayoutRect r = ReadLayoutRect(iniPath, section, key);
    MoveAndSize(button, r);
    button.SetImages(r.x, r.y, sheets.normal, sheets.hover, sheets.pressed, sheets.disabled, sheets.checked);
    if (r.x == 1 && r.y == 1) {
        button.setEnabled(false);
        button.hide();
    }
}

void PlaceImageButtonFrom(CPngButton& button, const QString& iniPath, QStringView section, QStringView key,
                          QStringView frameSection, QStringView frameKey, const SkinSheet* sheet)
{
    MoveAndSize(button, ReadLayoutRect(iniPath, section, key));
    const LayoutRect frame = ReadLayoutRect(iniPath, frameSection, frameKey);
    // Only the frame rectangle's corner is used; its width and height are ignored, and one sheet
    // serves all five states.
    button.SetImages(frame.x, frame.y, sheet, sheet, sheet, sheet, sheet);
}
