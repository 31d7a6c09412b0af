/*
 * Sends colour picks to a replaceable function held in a function-local static; with none set,
 * QColorDialog answers, and its invalid result on cancel becomes nothing.
 */
#include "ColourDialog.h"

#include <QColorDialog>

namespace {

ColourPicker& CurrentPicker()
{
    static ColourPicker picker;
    return picker;
}

}  // namespace

std::optional<QColor> PickColour(QWidget* parent, const QColor& initial)
{
    if (CurrentPicker())
        return CurrentPicker()(parent, initial);
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

void SetColourPicker(ColourPicker picker)
{
    CurrentPicker() = std::move(picker);
}
