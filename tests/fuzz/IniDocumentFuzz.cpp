// INI files from outside (skins, language files, colour presets): whatever the bytes, reading must stay
// inside them, and a value that is stored must read back from the written bytes, in the file's own
// encoding, while a value elsewhere in the file keeps reading as before. A refused change leaves the bytes.
//
// The input gives the section, key and value to store, a second section and key to watch, then the file.
#include "storage/IniDocument.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>

// The encoding a document was read in, which it writes back in.
class IniDocumentTestPeer {
public:
    static IniEncoding Encoding(const IniDocument& document) { return document.m_encoding; }
};

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

QString TakeText(FuzzedDataProvider& input, std::size_t maxBytes)
{
    return QString::fromStdString(input.ConsumeRandomLengthString(maxBytes));
}

bool SameEntry(const QString& section, const QString& key, const QString& otherSection, const QString& otherKey)
{
    return section.toCaseFolded() == otherSection.toCaseFolded() && key.toCaseFolded() == otherKey.toCaseFolded();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString section = TakeText(input, 16);
    const QString key = TakeText(input, 16);
    const QString value = TakeText(input, 64);
    const QString watchedSection = TakeText(input, 16);
    const QString watchedKey = TakeText(input, 16);
    const QByteArray bytes = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());

    IniDocument document(bytes);
    const IniEncoding encoding = IniDocumentTestPeer::Encoding(document);
    const std::optional<QString> watchedBefore = document.Value(watchedSection, watchedKey);
    if (!document.SetValue(section, key, value)) {
        Require(document.Bytes() == bytes);
        return 0;
    }
    Require(document.Value(section, key) == value);

    const IniDocument written(document.Bytes());
    Require(IniDocumentTestPeer::Encoding(written) == encoding);
    Require(written.Value(section, key) == value);
    if (!SameEntry(section, key, watchedSection, watchedKey))
        Require(written.Value(watchedSection, watchedKey) == watchedBefore);
    return 0;
}
