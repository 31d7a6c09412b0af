/*
 * Reads and writes keyboard documents as whole files. Reading loads at most kMostJsonBytes, parses
 * them with ReadKeyboardDocument and turns every failure into a null result with a one-line
 * reason. Writing serialises first and touches the file only when that succeeds.
 */
#include "document/DocumentFiles.h"

#include "document/DocumentReader.h"
#include "document/DocumentWriter.h"
#include "document/JsonLines.h"
#include "platform/FileAccess.h"
#include "platform/WholeFile.h"

#include <QFileInfo>

bool IsKeyboardDocument(const QString& path)
{
    // Only the suffix counts, in any case: "a.JSON" passes, "a.json.bak" does not; the contents
    // are not looked at.
    return QFileInfo(path).suffix().compare(QStringLiteral("json"), Qt::CaseInsensitive) == 0;
}

DocumentFileRead ReadDocumentFile(const QString& path)
{
    QByteArray bytes;
    switch (ReadSmallFile(path, static_cast<qint64>(kMostJsonBytes), bytes)) {
    case SmallFile::Ok:
        break;
    case SmallFile::Missing:
        return {nullptr, QStringLiteral("there is no such file")};
    case SmallFile::Refused:
        return {nullptr,
                QStringLiteral("it is not a regular file, or larger than %1 MiB").arg(kMostJsonBytes / (1024 * 1024))};
    case SmallFile::Failed:
        return {nullptr, QStringLiteral("it cannot be read")};
    }
    DocumentRead read =
        ReadKeyboardDocument(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (const auto* error = std::get_if<DocumentError>(&read))
        return {nullptr, error->Describe()};
    // On success the reason is empty and the parsed contents are moved out to the caller.
    return {std::move(std::get<std::unique_ptr<KeyboardContents>>(read)), QString()};
}

bool WriteDocumentFile(const QString& path, const KeyboardContents& contents, QString& problem)
{
    // When no text comes back, the problem written by WriteKeyboardDocument is passed on
    // unchanged.
    const std::optional<std::string> text = WriteKeyboardDocument(contents, problem);
    if (!text)
        return false;
    if (!WriteWholeFile(path, QByteArrayView(text->data(), static_cast<qsizetype>(text->size())))) {
        problem = QStringLiteral("the file could not be written");
        return false;
    }
    return true;
}
