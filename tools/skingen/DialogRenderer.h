// Renders a dialog's background, mask and state images and writes its layout INI file.
#pragma once

#include "SkinDescription.h"

#include <QDir>
#include <QStringList>

// Writes every file of the dialog into `out`; throws std::runtime_error on the first failure. Every text
// on its pictures, the skin's own and the captions the program writes over them, is checked: a line for
// each that does not read is added to `faults`.
void WriteDialogSkin(const SkinDialog& dialog, const QDir& out, QStringList& faults);
