#pragma once

#include "document/KeyboardContents.h"

#include <QString>

#include <memory>

// Keyboard documents on disk.

// A document is told from a profile file by its name: the file type chosen in a file dialog gives it.
bool IsKeyboardDocument(const QString& path);

// The whole document at `path`, checked; otherwise contents is null and `problem` says why in one phrase
// (the file cannot be read, or the first problem with its line and field).
struct DocumentFileRead {
    std::unique_ptr<KeyboardContents> contents;
    QString problem;
};
DocumentFileRead ReadDocumentFile(const QString& path);

// The document of `contents` at `path`, replacing a file there only once complete. False, with `problem`
// saying why, when nothing was written.
[[nodiscard]] bool WriteDocumentFile(const QString& path, const KeyboardContents& contents, QString& problem);
