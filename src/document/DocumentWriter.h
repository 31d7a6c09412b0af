#pragma once

#include "document/KeyboardContents.h"
#include "model/KeyWords.h"

#include <QString>

#include <optional>
#include <string>

// The keyboard document of `contents` (docs/keyboard-document.md). nullopt, with `problem` saying where,
// when a text of the contents is no valid Unicode (a macro name or key text with half a surrogate pair,
// from a profile file made elsewhere): a document cannot hold it, and nothing is written rather than a
// changed text. `words` as for ReadKeyboardDocument.
[[nodiscard]] std::optional<std::string> WriteKeyboardDocument(const KeyboardContents& contents, QString& problem,
                                                               const KeyWordTable& words = KeyWordTable());
