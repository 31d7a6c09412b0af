/*
 * Finds a mode's row by linear search, falling back to the unknown-mode row, and indexes the
 * layout and picture tables by enumerator value.
 */
#include "lighting/ModeParameters.h"

#include "lighting/ModeParameterTable.h"

#include <algorithm>

const ModeParameters& ParametersOfMode(int modeId)
{
    using namespace mode_parameter_table;
    const auto row =
        std::find_if(kModes.begin(), kModes.end(), [modeId](const ModeParameters& p) { return p.modeId == modeId; });
    return row == kModes.end() ? kUnknownMode : *row;
}

LightingControlGroups PanelVisibility(int modeId, bool lightingSwitch)
{
    return lightingSwitch ? ParametersOfMode(modeId).shown : LightingControlGroups{0};
}

DirectionLayoutKeys LayoutKeysOf(DirectionLayout layout)
{
    // The enumerator's value is the row index, so the enum order must match the table.
    return mode_parameter_table::kLayoutKeys[static_cast<std::size_t>(layout)];
}

DirectionPictureNames PictureNamesOf(DirectionPictures pictures)
{
    return mode_parameter_table::kPictureNames[static_cast<std::size_t>(pictures)];
}
