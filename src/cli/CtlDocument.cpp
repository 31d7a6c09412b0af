/*
 * Reads and writes the files that tesselctl commands work on, and prints each failure as one line
 * that names the command. KindOfFile reads the whole file through ReadWhole, up to the
 * kMostJsonBytes limit, and tells a profile file from a document by its first bytes. LoadDocument
 * and SaveDocument wrap the document reader and writer. TakeDocumentTarget removes --file and
 * --profile from a verb's arguments, so the verb parses only what is left.
 */
#include "cli/CtlDocument.h"

#include "cli/CtlCommands.h"
#include "cli/CtlOutput.h"
#include "cli/CtlProfileFile.h"

#include "document/DocumentFiles.h"
#include "document/JsonLines.h"
#include "model/ProfileFileFormat.h"
#include "platform/FileAccess.h"
#include "storage/AsciiNumber.h"

namespace {

// Gives the file's bytes, or prints one line for the reason ReadSmallFile gave and returns
// nullopt. Refused covers two cases: a file that is not regular, and a file over the limit. The
// limit is shown in whole MiB, rounded down by the integer division.
std::optional<QByteArray> ReadWhole(const QString& command, const QString& path)
{
    QByteArray bytes;
    switch (ReadSmallFile(path, static_cast<qint64>(kMostJsonBytes), bytes)) {
    case SmallFile::Ok:
        return bytes;
    case SmallFile::Missing:
        PrintError(QStringLiteral("%1: '%2': no such file").arg(command, path));
        break;
    case SmallFile::Refused:
        PrintError(QStringLiteral("%1: '%2' is not a regular file, or larger than %3 MiB")
                       .arg(command, path)
                       .arg(kMostJsonBytes / (1024 * 1024)));
        break;
    case SmallFile::Failed:
        PrintError(QStringLiteral("%1: '%2' cannot be read").arg(command, path));
        break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<FileKind> KindOfFile(const QString& command, const QString& path)
{
    const std::optional<QByteArray> bytes = ReadWhole(command, path);
    if (!bytes)
        return std::nullopt;
    // Leading blanks and line breaks are trimmed first, so a document may start with them. An
    // empty or all-blank file gives an empty start, which matches neither kind.
    const QByteArray start = bytes->trimmed().left(1);
    // The profile mark is tested on the untrimmed bytes, low byte first: byte 0 must equal the low
    // 8 bits of kKeyImageMagic and byte 1 its high bits. A file shorter than two bytes skips this
    // test.
    if (bytes->size() >= 2 && uint8_t((*bytes)[0]) == (kKeyImageMagic & 0xFF) &&
        uint8_t((*bytes)[1]) == (kKeyImageMagic >> 8))
        return FileKind::ProfileFile;
    if (start == "{")
        return FileKind::Document;
    PrintError(QStringLiteral("%1: '%2' is neither a profile file nor a keyboard document").arg(command, path));
    return std::nullopt;
}

std::unique_ptr<KeyboardContents> LoadDocument(const QString& command, const QString& path)
{
    DocumentFileRead read = ReadDocumentFile(path);
    if (!read.contents)
        PrintError(QStringLiteral("%1: '%2' is not a keyboard document: %3").arg(command, path, read.problem));
    return std::move(read.contents);
}

bool SaveDocument(const QString& command, const QString& path, const KeyboardContents& contents)
{
    QString problem;
    if (WriteDocumentFile(path, contents, problem))
        return true;
    // A reason found by checking the target itself, such as a folder in the way or a missing
    // folder, is preferred over the writer's own problem text.
    const QString why = ExportTargetProblem(path).value_or(problem);
    PrintError(QStringLiteral("%1: '%2' was not written: %3; a file already there was left as it was")
                   .arg(command, path, why));
    return false;
}

std::optional<int> TakeDocumentTarget(const QString& command, QStringList& arguments,
                                      std::optional<DocumentTarget>& target)
{
    const QString seeHelp = QStringLiteral(" (see tesselctl %1 --help)").arg(command);
    std::optional<int> profile;
    // i moves on only past words that are not options. A taken option is removed together with its
    // value, so the same index is looked at again. For ["--file","a.json","x"], the first two
    // words go and i stays 0 for "x". If an option is repeated, the last one wins.
    for (qsizetype i = 0; i < arguments.size();) {
        const QString& option = arguments[i];
        if (option != u"--file" && option != u"--profile") {
            ++i;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            PrintError(QStringLiteral("%1: %2 needs a value").arg(command, option) + seeHelp);
            return kExitUsage;
        }
        const QString value = arguments[i + 1];
        if (option == u"--file") {
            target = DocumentTarget{value, 0};
        } else {
            // A value that AsciiNumber does not accept in the range 0 to kProfileCount - 1 is a
            // usage error.
            profile = AsciiNumber(value, 0, kProfileCount - 1);
            if (!profile) {
                PrintError(QStringLiteral("%1: --profile takes 0, 1 or 2, not '%2'").arg(command, value) + seeHelp);
                return kExitUsage;
            }
        }
        arguments.remove(i, 2);
    }
    // --profile alone is refused. --file alone keeps the profile 0 set when the target was made.
    if (profile && !target) {
        PrintError(QStringLiteral("%1: --profile is for a document given with --file").arg(command) + seeHelp);
        return kExitUsage;
    }
    // The profile is applied after the loop, so --profile may come before or after --file.
    if (target && profile)
        target->profile = *profile;
    return std::nullopt;
}
