// A static text drawn in its own colour straight onto the dialog's background picture.
#pragma once

#include "ColourRef.h"
#include "TextColours.h"

#include <QLabel>

class ColorStatic : public QLabel {
    Q_OBJECT
public:
    explicit ColorStatic(QWidget* parent = nullptr);

    void SetTextColour(ColourRef colour);

private:
    friend class ColorStaticTestPeer;

    ColourRef m_colour = TextColours::kPanelCaption;
};
