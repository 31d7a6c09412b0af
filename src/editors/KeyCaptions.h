// What a key button of the keyboard picture says about its key's assignment: checked when the key does
// something other than its own function, and a tooltip naming the key and what it was set to.
#pragma once

#include "model/KeyAction.h"
#include "model/KeyTypes.h"
#include "model/MacroRecord.h"

#include <QString>

class CPngButton;

// The tooltip text: `name`, then for an assignment what it is; the macro is named from `macros`.
QString KeyCaptionText(const QString& name, const KeyAction& action, const MacroList& macros);

// An ordinary key: its checked state (painted at once) and its tooltip.
void KeyCaption(CPngButton& button, KeyCode code, const KeyAction& action, const MacroList& macros);
// G key `index` (0-8) of bank A or B (bankB): named "G1 (bank A)" and so on, so the tooltip says whose
// assignment it shows, as the key's own text (A1, B1) does.
void GKeyCaption(CPngButton& button, int index, bool bankB, const KeyAction& action, const MacroList& macros);
