/*
 * Turns the results of CheckProfileFile and CheckFileTarget into one phrase for a command's error
 * line. Reading and writing share FileAccess but describe it differently. Missing means the file
 * itself when reading, and its folder when writing. Ok, Failed and any value not listed fall
 * through to a generic phrase after the switch.
 */
#include "cli/CtlProfileFile.h"

#include "model/ProfileFile.h"

namespace {

QString DescribeReadAccess(FileAccess access)
{
    switch (access) {
    case FileAccess::Ok:
        break;
    case FileAccess::Missing:
        return QStringLiteral("no such file");
    case FileAccess::NameTooLong:
        return QStringLiteral("its name or path is too long for the file system");
    case FileAccess::NotRegular:
        return QStringLiteral("it is not a regular file (a folder, FIFO, socket or device)");
    case FileAccess::Denied:
        return QStringLiteral("permission denied");
    case FileAccess::Failed:
        break;
    }
    return QStringLiteral("it cannot be opened for reading");
}

QString DescribeWriteAccess(FileAccess access)
{
    switch (access) {
    case FileAccess::Ok:
        break;
    case FileAccess::Missing:
        return QStringLiteral("its folder does not exist");
    case FileAccess::NameTooLong:
        return QStringLiteral("its name or path is too long for the file system");
    case FileAccess::NotRegular:
        return QStringLiteral("it exists and is not a regular file (a folder, FIFO, socket or device), so it is "
                              "not replaced");
    case FileAccess::Denied:
        return QStringLiteral("its folder does not let files be written there (permission denied or read-only)");
    case FileAccess::Failed:
        break;
    }
    return QStringLiteral("it cannot be written");
}

}  // namespace

std::optional<QString> ProfileFileProblem(const QString& path)
{
    ProfileCheck check = ProfileCheck::Valid;
    FileAccess access = FileAccess::Ok;
    // Both out-values are filled by the check. A failure to open the file is reported before
    // anything its content failed.
    const int result = CheckProfileFile(path, &check, &access);
    if (result == kProfileFileValid)
        return std::nullopt;
    if (access != FileAccess::Ok)
        return DescribeReadAccess(access);
    // Running out of memory has its own phrase and comes before the content check's description.
    if (result == kProfileFileNoMemory)
        return QStringLiteral("there is not enough memory to read it");
    // Any other failure is described through the content check that failed, read as Latin-1 text.
    return QString::fromLatin1(DescribeProfileCheck(check));
}

std::optional<QString> ExportTargetProblem(const QString& path)
{
    // Only what is at the path, or its folder, is checked; nothing is created or written.
    const FileAccess access = CheckFileTarget(path);
    if (access == FileAccess::Ok)
        return std::nullopt;
    return DescribeWriteAccess(access);
}
