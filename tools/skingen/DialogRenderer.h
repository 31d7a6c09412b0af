// Renders a dialog's background, mask and state images and writes its layout INI file.
#pragma once

#include "SkinDescription.h"

#include <QDir>

// Writes every file of the dialog into `out`; throws std::runtime_error on the first failure.
void WriteDialogSkin(const SkinDialog& dialog, const QDir& out);
