// Keyboard documents from outside: whatever the text, the reader either refuses it with a line or gives
// contents; never a crash, a hang or a read beyond the text. Contents it gives must write as a document
// that reads back to the same text, so that nothing read is changed on its way to a backup.
#include "document/DocumentReader.h"
#include "document/DocumentWriter.h"
#include "model/KeyWords.h"
#include "storage/Localisation.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Key and function names come from the language file the build puts beside the programs.
    SetLanguageFolder(QStringLiteral(TESSEL_BIN_DIR));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // Built once: the language file does not change between inputs, and building the words for each read
    // and write was half the time of an input.
    static const KeyWordTable words;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DocumentRead read = ReadKeyboardDocument(text, words);
    if (const auto* error = std::get_if<DocumentError>(&read)) {
        Require(error->line >= 1 && !error->reason.isEmpty());
        return 0;
    }
    const auto& contents = std::get<std::unique_ptr<KeyboardContents>>(read);
    QString problem;
    const std::optional<std::string> written = WriteKeyboardDocument(*contents, problem, words);
    Require(written.has_value());
    DocumentRead again = ReadKeyboardDocument(*written, words);
    Require(std::holds_alternative<std::unique_ptr<KeyboardContents>>(again));
    const std::optional<std::string> rewritten =
        WriteKeyboardDocument(*std::get<std::unique_ptr<KeyboardContents>>(again), problem, words);
    Require(rewritten == written);
    return 0;
}
