#include "ColorStatic.h"

ColorStatic::ColorStatic(QWidget* parent) : QLabel(parent)
{
    // No background of its own, so the skin's picture shows through.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    SetTextColour(m_colour);
}

void ColorStatic::SetTextColour(ColourRef colour)
{
    m_colour = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ToQColor(colour));
    setPalette(palette);
    repaint();
}
