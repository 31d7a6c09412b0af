/*
 * Turns the lighting preview into frames on the keyboard picture: each Step asks the preview what
 * to paint for the held state, and m_painted records whether preview colours are on the keys, so
 * End clears them at most once.
 */
#include "lighting/panel/PreviewPainter.h"

#include "lighting/panel/LightingPicture.h"
#include "skin/ColourRef.h"

#include <QColor>

#include <map>
#include <utility>

PreviewPainter::PreviewPainter(LightingPicture& picture, std::function<const LightingState&()> state)
    : m_picture(picture), m_state(std::move(state))
{
}

void PreviewPainter::Step()
{
    switch (m_preview.Step(m_state())) {
    case PreviewPaint::Colours: {
        std::map<int, QColor> colours;
        for (const auto& [controlId, colour] : m_preview.Colours())
            colours.emplace_hint(colours.end(), controlId, ToQColor(colour));
        m_picture.ShowKeyColours(colours);
        m_painted = true;
        return;
    }
    case PreviewPaint::Clear:
        End();
        return;
    case PreviewPaint::Keep:
        // The custom mode's own colours are on the keys now, shown by the per-key tools.
        m_painted = false;
        return;
    }
}

void PreviewPainter::End()
{
    if (std::exchange(m_painted, false))
        m_picture.ClearKeyColours();
}
