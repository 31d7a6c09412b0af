/*
 * Defines the category, which lets warnings and worse through until logging rules enable more.
 */
#include "platform/AppLogging.h"

Q_LOGGING_CATEGORY(lcApp, "tessel.app", QtWarningMsg)
