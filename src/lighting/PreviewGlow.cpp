/*
 * Keeps an intensity and a hue per key. Lighting sets a key to full, Decay lowers every key by a
 * loss chosen from its current band, and Paint scales either the key's hue or the effect colour by
 * that intensity.
 */
#include "lighting/PreviewGlow.h"

#include "lighting/PreviewColourTables.h"

namespace preview {

void PreviewGlow::Clear()
{
    m_intensity = {};
    m_hue = {};
}

void PreviewGlow::Light(Position position)
{
    m_intensity[position] = 255;
}

void PreviewGlow::Light(Position position, uint8_t hue)
{
    m_intensity[position] = 255;
    m_hue[position] = hue;
}

void PreviewGlow::LightUnder(const PreviewRipples& fronts, PreviewRandom& random, bool multicolour)
{
    fronts.ForEachKeyUnder([&](Position position) {
        // In multicolour, each key under a front takes a fresh random hue.
        if (multicolour)
            Light(position, random.Hue());
        else
            Light(position);
    });
}

void PreviewGlow::Decay(DecayRates rates)
{
    for (uint8_t& intensity : m_intensity) {
        // In the fixed lower bands a key never drops below zero: 17 loses 5 to 12, and 16 loses 1
        // to 15.
        const int loss = intensity >= 128  ? rates.fromBright
                         : intensity >= 64 ? rates.fromMiddle
                         : intensity >= 32 ? 10
                         : intensity >= 17 ? 5
                         : intensity >= 1  ? 1
                                           : 0;
        intensity = static_cast<uint8_t>(intensity - loss);
    }
}

void PreviewGlow::Paint(KeyColours& colours, bool multicolour, RgbColour effectColour) const
{
    for (int position = 0; position < kKeyCount; ++position)
        colours[position] = ScaleColour(multicolour ? HueColour(m_hue[position]) : effectColour, m_intensity[position]);
}

}  // namespace preview
