/*
 * Implements the status command: it checks its one option, opens the keyboard through CtlKeyboard
 * and, when one is present, reads the 44-byte configuration block once. It then prints what
 * ConfigBlock derives from that block, either as labelled lines or as one compact JSON object. All
 * profile names are looked up under the key KeyboardNamesKey builds from that same block, so the
 * active name and the listed names follow one rule. The exit code keeps a missing keyboard
 * (kExitNoKeyboard) apart from a failed open or read (kExitFailure), which scripts can tell apart.
 */
#include "cli/CtlCommands.h"
#include "cli/CtlKeyboard.h"
#include "cli/CtlOutput.h"

#include "model/ConfigBlock.h"
#include "model/ProfileNames.h"
#include "platform/ProgramVersion.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr const char* kStatusHelp = R"(usage: tesselctl status [--json]

Shows this program's version, whether a keyboard is present and, from its configuration
block, the firmware version, the active profile (0, 1 or 2, as the keyboard numbers them)
with the names of the three profiles, the size of its macro memory and the lighting modes
it offers, in its order.

  --json   one JSON object: program_version, present, firmware, firmware_text,
           active_profile, active_profile_name, profile_names, macro_capacity, modes

Exit codes: 0 a keyboard answered, 3 no keyboard is present, 1 any other failure,
2 bad arguments.)";

// Joins the mode ids as decimal numbers separated by single spaces, e.g. {1, 4, 7} gives "1 4 7";
// an empty list gives an empty string, so the Lighting modes line then ends after its label.
QString ModeList(const std::vector<int>& ids)
{
    QStringList texts;
    for (const int id : ids)
        texts << QString::number(id);
    return texts.join(u' ');
}

}  // namespace

int RunStatus(const QStringList& arguments)
{
    bool json = false;
    // Arguments are checked in order, so --help takes effect only when it comes before any unknown
    // word, and a repeated --json is harmless; with no arguments the text form is printed.
    for (const QString& argument : arguments) {
        if (argument == u"--json") {
            json = true;
        } else if (argument == u"--help" || argument == u"-h") {
            PrintOut(QString::fromUtf8(kStatusHelp));
            return kExitOk;
        } else {
            PrintError(QStringLiteral("status: unknown argument '%1' (see tesselctl status --help)").arg(argument));
            return kExitUsage;
        }
    }

    CtlKeyboard keyboard;
    QString error;
    // A failed Open is reported with the message Open put into error and exits kExitFailure,
    // unlike an absent keyboard, which is handled below with its own exit code.
    if (!keyboard.Open(QCoreApplication::applicationDirPath(), error)) {
        PrintError(error);
        return kExitFailure;
    }
    if (!keyboard.Present()) {
        // Even with no keyboard the program version is printed; the JSON object then holds only
        // program_version and present.
        if (json) {
            const QJsonObject object{{"program_version", ProgramVersion()}, {"present", false}};
            PrintOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
        } else {
            PrintOut(QStringLiteral("Program version: %1").arg(ProgramVersion()));
            PrintOut(QStringLiteral("No keyboard is present."));
        }
        return kExitNoKeyboard;
    }

    ConfigBlock block;
    // The reply goes straight into the block's bytes; on any code but kCommandOk nothing from the
    // block is used and the numeric code is shown instead.
    const int result = ReadConfigBlock(block.bytes);
    if (result != kCommandOk) {
        PrintError(QStringLiteral("the keyboard did not answer the configuration read (code %1)").arg(result));
        return kExitFailure;
    }

    const std::vector<int> modes = block.ModeIds();
    const QString namesKey = KeyboardNamesKey(block);
    const int active = block.ActiveProfile();
    // A byte 10 that names no profile has no name either.
    const QString activeName = active >= 0 ? ProfileName(namesKey, active) : QString();
    if (json) {
        QJsonArray modeArray;
        for (const int id : modes)
            modeArray.append(id);
        QJsonArray names;
        // One name per slot from 0 to kProfileCount - 1, so profile_names has kProfileCount
        // entries whatever the active profile is.
        for (int slot = 0; slot < kProfileCount; ++slot)
            names.append(ProfileName(namesKey, slot));
        // firmware is the block's raw number and firmware_text the form FirmwareVersionText makes
        // of it; when active is negative, active_profile carries that number and
        // active_profile_name is an empty string.
        const QJsonObject object{{"program_version", ProgramVersion()},
                                 {"present", true},
                                 {"firmware", block.FirmwareVersion()},
                                 {"firmware_text", FirmwareVersionText(block.FirmwareVersion())},
                                 {"active_profile", active},
                                 {"active_profile_name", activeName},
                                 {"profile_names", names},
                                 {"macro_capacity", block.MacroCapacity()},
                                 {"modes", modeArray}};
        PrintOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    } else {
        PrintOut(QStringLiteral("Program version: %1").arg(ProgramVersion()));
        PrintOut(QStringLiteral("Keyboard:        present"));
        PrintOut(QStringLiteral("Firmware:        %1").arg(FirmwareVersionText(block.FirmwareVersion())));
        // A negative active profile prints only the number, e.g. "Active profile:  -1", with no
        // name in parentheses.
        PrintOut(active >= 0 ? QStringLiteral("Active profile:  %1 (%2)").arg(QString::number(active), activeName)
                             : QStringLiteral("Active profile:  %1").arg(active));
        for (int slot = 0; slot < kProfileCount; ++slot)
            PrintOut(QStringLiteral("Profile %1 name:  %2").arg(QString::number(slot), ProfileName(namesKey, slot)));
        PrintOut(QStringLiteral("Macro memory:    %1 bytes").arg(block.MacroCapacity()));
        PrintOut(QStringLiteral("Lighting modes:  %1").arg(ModeList(modes)));
    }
    return kExitOk;
}
