// Whether recorded macro actions keep the measured time between keystrokes (otherwise 50 ms each). Kept in
// the application store's "PROFILES" section under a name of its own; earlier versions named it by its
// localised caption, so that value is still read when the own name has none yet.
#pragma once

#include <QStringView>

inline constexpr QStringView RecordDelayValueName = u"RecordDelay";

// Anything stored other than the text 1 reads as off.
[[nodiscard]] bool ReadRecordDelayOption();

// false when the store could not be written.
[[nodiscard]] bool WriteRecordDelayOption(bool on);
