/*
 * Fills a LightingModel's per-key colour state from the user's preset files for the profile the
 * model already names as current.
 */
#include "cli/CtlKeyColours.h"

#include "cli/CtlOutput.h"

#include "lighting/KeyColourWrites.h"
#include "storage/AppPaths.h"

#include <QCoreApplication>

bool LoadKeyColours(LightingModel& model, const QString& command)
{
    AppPaths paths = ComputeAppPaths(QCoreApplication::applicationFilePath());
    ComputeUserPaths(paths);
    // Without a user colour folder, the model is left unchanged and false is returned.
    if (paths.UserColourBase.isEmpty()) {
        PrintError(command + QStringLiteral(": there is no folder for the user's files"));
        return false;
    }
    // The files are set first because the preset names and the current preset are then read
    // through model.keyColours for that profile.
    model.keyColours.files = KeyColourFiles::Of(paths);
    const int profile = model.state.currentProfile;
    FillPresetNames(model.keyColours, profile);
    ReadPreset(model.keyColours, profile);
    return true;
}
