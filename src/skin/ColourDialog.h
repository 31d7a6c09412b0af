// The standard colour dialog behind the colour buttons' "other" entry, replaceable so tests can answer it.
#pragma once

#include <QColor>

#include <functional>
#include <optional>

class QWidget;

using ColourPicker = std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)>;

// Shows the picker; nothing when the user cancels.
std::optional<QColor> PickColour(QWidget* parent, const QColor& initial);

// Replaces the picker; an empty function restores the standard dialog.
void SetColourPicker(ColourPicker picker);
