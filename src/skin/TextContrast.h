// How well a text reads on its background, by the contrast ratio of the Web Content Accessibility
// Guidelines: (L1 + 0.05) / (L2 + 0.05) of the lighter and the darker colour's relative luminance.
#pragma once

#include <QColor>
#include <QFont>

#include <algorithm>
#include <cmath>

namespace TextContrast {

inline double RelativeLuminance(const QColor& colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

inline double Ratio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// 3:1 for large text (18 points, or 14 points bold, at 96 pixels to 72 points), 4.5:1 for any other.
inline double Required(const QFont& font)
{
    const double points = font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : font.pointSizeF();
    const bool large = points >= 18.0 || (points >= 14.0 && font.bold());
    return large ? 3.0 : 4.5;
}

}  // namespace TextContrast
