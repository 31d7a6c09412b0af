#pragma once

#include "document/KeyboardContents.h"
#include "model/KeyWords.h"

#include <QString>

#include <memory>
#include <string_view>
#include <variant>

// Reads a keyboard document (docs/keyboard-document.md) strictly: every field is checked against the
// format, and anything unknown, missing, duplicated, out of range or of the wrong kind refuses the whole
// document, so that nothing of a document is used unless all of it is right.

struct DocumentError {
    int line = 0;
    QString field;  // where in the document, as profiles[0].keys.F1.action
    QString reason;

    QString Describe() const;  // "line 12, profiles[0].keys.F1.action: ..."
};

using DocumentRead = std::variant<std::unique_ptr<KeyboardContents>, DocumentError>;
// `words`, the key words of the language in use, can be built once for many documents: building them
// looks up every key name in the language file, more work than reading a short document.
DocumentRead ReadKeyboardDocument(std::string_view text, const KeyWordTable& words = KeyWordTable());
