#pragma once

#include "document/KeyboardContents.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Keyboard documents and profile files as tesselctl reads and writes them; every failure is printed as one
// line naming `command`.

enum class FileKind { ProfileFile, Document };

// What the file holds, told by its first bytes (a profile file's mark, or JSON); nullopt, printed, when it
// cannot be read or is neither.
std::optional<FileKind> KindOfFile(const QString& command, const QString& path);

// The whole document read and checked; nullptr, with the first problem's line printed, when it is not one.
std::unique_ptr<KeyboardContents> LoadDocument(const QString& command, const QString& path);
// The document written whole, replacing `path` only once complete. False, printed, when it could not be.
[[nodiscard]] bool SaveDocument(const QString& command, const QString& path, const KeyboardContents& contents);

// The options of the verbs that change a document instead of the keyboard: --file DOC and --profile N
// (0 when not given), taken out of `arguments`. nullopt when there is no --file.
struct DocumentTarget {
    QString path;
    int profile = 0;
};
// kExitUsage, printed, for a --file or --profile without its value or a profile other than 0-2.
std::optional<int> TakeDocumentTarget(const QString& command, QStringList& arguments,
                                      std::optional<DocumentTarget>& target);
