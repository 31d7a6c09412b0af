#pragma once

#include "lighting/RgbColour.h"

#include <QString>

#include <optional>

// Colours as people read and type them (tesselctl, the keyboard document): RRGGBB in hex digits.
std::optional<RgbColour> ParseRgbHex(const QString& text);
QString RgbHex(RgbColour colour);  // lower-case digits
