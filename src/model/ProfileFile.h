#pragma once

#include "model/ProfileFileFormat.h"
#include "platform/Prompts.h"
#include "platform/FileAccess.h"

#include <QString>

// Profile files on disk. The ProfileImage handed in is the caller's: for the edit model the caller holds
// the edit-model lock.

enum ProfileFileResult : int {
    kProfileFileInvalid = 0,  // missing (or a name too long to find), too short or too large, or a failed check
    kProfileFileValid = 1,
    kProfileFileNoMemory = 253,
    kProfileFileCannotOpen = 254,  // not a regular file, or opening it failed
};

// Every check of the format, the content included, without a word to the user. `check` (when given)
// names the failed check; it is Valid for the other results. `access` (when given) says why the file was
// not opened; it is Ok once it was.
[[nodiscard]] int CheckProfileFile(const QString& path, ProfileCheck* check = nullptr, FileAccess* access = nullptr);

// CheckProfileFile; when a header check fails, "PROFILE_FORMAT_ERROR" with the path is shown as well.
[[nodiscard]] int ValidateProfileFile(const QString& path, Prompts& prompts);

// 1: `image` is replaced by the file's content. 0: the file cannot be read or fails a check, and `image`
// is left as it was.
[[nodiscard]] int ReadProfileFile(const QString& path, ProfileImage& image);

// 1: the file holds `image` (its header and text offsets are rebuilt on the way, in `image` too).
// 0: nothing could be written, and a file already at `path` is left as it was.
[[nodiscard]] int WriteProfileFile(const QString& path, ProfileImage& image);

// A new profile's image written to `path`; 1 or 0 as WriteProfileFile.
[[nodiscard]] int NewProfileFile(const QString& path);
