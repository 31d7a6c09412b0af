#pragma once

#include <QString>

#include <optional>

// What stands in the way of a profile file command, as one phrase for its one-line error; nullopt when
// nothing does.

// Reading `path` as a profile file: why it cannot be opened, or the first check its bytes fail.
std::optional<QString> ProfileFileProblem(const QString& path);

// Writing a profile file at `path`, before anything is read for it: what is there, or its folder.
std::optional<QString> ExportTargetProblem(const QString& path);
