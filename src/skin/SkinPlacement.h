// Placing a dialog's controls from the rectangles of its layout INI file.
#pragma once

#include <QString>
#include <QStringView>

class CPngButton;
class QWidget;
class SkinSheet;
struct SheetSet;

// Moves and sizes the control to the rectangle read.
void PlaceControl(QWidget& control, const QString& iniPath, QStringView section, QStringView key);

// Moves the control to the rectangle's corner, keeping its size, and repaints it.
void PlaceControlKeepSize(QWidget& control, const QString& iniPath, QStringView section, QStringView key);

// Places an image button and gives it its sheets with the rectangle's corner as sheet offset. A rectangle
// at 1,1 marks a button the skin leaves out: it is disabled and hidden.
void PlaceImageButton(CPngButton& button, const QString& iniPath, QStringView section, QStringView key,
                      const SheetSet& sheets);

// Places the button by `key` but takes its picture from one sheet at the corner of `frameKey`, for all
// states (the animated arrows). No hiding rule applies.
void PlaceImageButtonFrom(CPngButton& button, const QString& iniPath, QStringView section, QStringView key,
                          QStringView frameSection, QStringView frameKey, const SkinSheet* sheet);
