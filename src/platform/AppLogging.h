// The program's diagnostics ("tessel.app"), silent unless enabled, e.g. QT_LOGGING_RULES="tessel.app.debug=true":
// start-up in the tray, windows opened, requests to other instances, the exit. Kept with the platform so
// that the windows of every layer above it say what they did under the one name.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)
