#pragma once

#include "model/Models.h"

#include <QJsonArray>
#include <QStringList>

// What a profile image holds, in words: each profile's assignments by key name (keys left at their
// default are not listed), and the macros with their actions and delays. Key names come from the
// language file, so the language folder must be set.

// Lines of text, indented, for a person.
QStringList DescribeProfiles(const ProfileImage& image);
QStringList DescribeMacros(const ProfileImage& image);

// The same as JSON: profiles [{profile, keys: [{slot, key, action, ...}]}] and macros [{id, name, ...}].
QJsonArray ProfilesJson(const ProfileImage& image);
QJsonArray MacrosJson(const ProfileImage& image);
