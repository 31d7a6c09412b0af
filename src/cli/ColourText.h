#pragma once

#include "lighting/RgbColour.h"

#include <QString>

#include <optional>

// Colours on tesselctl's command line and in its output: RRGGBB in hex digits.
std::optional<RgbColour> ParseRgbHex(const QString& text);
QString RgbHex(RgbColour colour);  // lower-case digits
