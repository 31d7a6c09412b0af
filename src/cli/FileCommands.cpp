// tesselctl validate and show: profile files on their own, no keyboard needed.
#include "cli/CtlArguments.h"
#include "cli/CtlCommands.h"
#include "cli/CtlOutput.h"
#include "cli/CtlProfileFile.h"
#include "cli/ProfileDescription.h"

#include "model/ProfileFile.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

constexpr const char* kValidateHelp = R"(usage: tesselctl validate FILE

Checks that FILE is a profile file the program can import: its header (mark, lengths,
counts, check byte) and that its content matches the header. Prints "valid" and what the
file holds, or names the first check that failed.

Exit codes: 0 valid, 1 not a valid profile file (or it cannot be read), 2 bad arguments.)";

constexpr const char* kShowHelp = R"(usage: tesselctl show FILE [--json]

Shows what a profile file holds: for each of the three profiles, every key that does not
keep its default and what it does (another key, a macro, a media or keyboard function, a
program to launch or a text to type), then the macros with their actions and delays.

  --json   one JSON object: file, profiles [{profile, keys [{slot, key, action, does, ...}]}],
           macros [{id, name, cycles, actions [{key, code, event, delay_ms}]}]

Exit codes: 0 shown, 1 not a valid profile file (or it cannot be read), 2 bad arguments.)";

// Reads the file for a command, printing why when it cannot.
std::unique_ptr<ProfileImage> Load(const QString& command, const QString& path)
{
    auto image = std::make_unique<ProfileImage>();
    // ReadProfileFile signals success with 1; any other result falls through to the explanation
    // below.
    if (ReadProfileFile(path, *image) == 1)
        return image;
    // Looked at again only to say why; a file that passes now was changed under the read.
    const QString problem = ProfileFileProblem(path).value_or(QStringLiteral("it changed while it was read"));
    PrintError(QStringLiteral("%1: '%2' is not a valid profile file: %3").arg(command, path, problem));
    return nullptr;
}

int CountTexts(const ProfileImage& image)
{
    int count = 0;
    // Counts the key records, across all profiles, that carry a launch or typed text.
    for (int record = 0; record < kKeyRecordCount; ++record)
        count += image.texts.Text(record).has_value() ? 1 : 0;
    return count;
}

}  // namespace

int RunValidate(const QStringList& arguments)
{
    CtlFileArguments parsed;
    // The fourth argument is false here and true for show; only show's help offers --json.
    if (const auto done = ParseFileArguments(QStringLiteral("validate"), arguments, kValidateHelp, false, parsed))
        return *done;
    const std::unique_ptr<ProfileImage> image = Load(QStringLiteral("validate"), parsed.file);
    if (!image)
        return kExitFailure;
    // Prints one line: the file name, its macro count and its text count.
    PrintOut(QStringLiteral("%1: valid, %2 macros, %3 texts")
                 .arg(parsed.file)
                 .arg(image->macros.Count())
                 .arg(CountTexts(*image)));
    return kExitOk;
}

int RunShow(const QStringList& arguments)
{
    CtlFileArguments parsed;
    if (const auto done = ParseFileArguments(QStringLiteral("show"), arguments, kShowHelp, true, parsed))
        return *done;
    const std::unique_ptr<ProfileImage> image = Load(QStringLiteral("show"), parsed.file);
    if (!image)
        return kExitFailure;
    if (parsed.json) {
        const QJsonObject object{
            {"file", parsed.file}, {"profiles", ProfilesJson(*image)}, {"macros", MacrosJson(*image)}};
        // Compact output keeps the whole JSON object on a single line.
        PrintOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    } else {
        // The profile lines come before the macro lines, one entry per output line.
        PrintOut((DescribeProfiles(*image) + DescribeMacros(*image)).join(u'\n'));
    }
    return kExitOk;
}
