// One key a dialog reads from its skin layout file: the control it places and how it is placed.
#pragma once

#include <QString>

#include <string_view>

enum class Placement {
    Screen,           // "SCREEN": the dialog's pictures and link, no control
    ImageButton,      // PlaceImageButton
    ImageButtonFrom,  // PlaceImageButtonFrom; the picture comes from a frame key
    Control,          // PlaceControl
    KeepSize,         // PlaceControlKeepSize
    Frame,            // "BUTTONINFO2": a frame's place in a sheet
};

struct LayoutKey {
    int controlId;
    std::string_view section;
    std::string_view key;
    Placement placement;
};

// A key's name as the layout file spells it; the names are plain ASCII.
inline QString LayoutKeyName(std::string_view key)
{
    return QString::fromLatin1(key.data(), qsizetype(key.size()));
}
