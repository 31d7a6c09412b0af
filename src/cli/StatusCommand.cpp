#include "cli/CtlCommands.h"
#include "cli/CtlKeyboard.h"
#include "cli/CtlOutput.h"

#include "model/ConfigBlock.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr const char* kStatusHelp = R"(usage: tesselctl status [--json]

Shows whether a keyboard is present and, from its configuration block, the firmware
version, the active profile (0, 1 or 2, as the keyboard numbers them), the size of its
macro memory and the lighting modes it offers, in its order.

  --json   one JSON object: present, firmware, active_profile, macro_capacity, modes

Exit codes: 0 a keyboard answered, 3 no keyboard is present, 1 any other failure,
2 bad arguments.)";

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
    if (!keyboard.Open(QCoreApplication::applicationDirPath(), error)) {
        PrintError(error);
        return kExitFailure;
    }
    if (!keyboard.Present()) {
        if (json)
            PrintOut(QString::fromUtf8(QJsonDocument(QJsonObject{{"present", false}}).toJson(QJsonDocument::Compact)));
        else
            PrintOut(QStringLiteral("No keyboard is present."));
        return kExitNoKeyboard;
    }

    ConfigBlock block;
    const int result = ReadConfigBlock(block.bytes);
    if (result != kCommandOk) {
        PrintError(QStringLiteral("the keyboard did not answer the configuration read (code %1)").arg(result));
        return kExitFailure;
    }

    const std::vector<int> modes = block.ModeIds();
    if (json) {
        QJsonArray modeArray;
        for (const int id : modes)
            modeArray.append(id);
        const QJsonObject object{{"present", true},
                                 {"firmware", block.FirmwareVersion()},
                                 {"active_profile", block.ActiveProfile()},
                                 {"macro_capacity", block.MacroCapacity()},
                                 {"modes", modeArray}};
        PrintOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    } else {
        PrintOut(QStringLiteral("Keyboard:        present"));
        PrintOut(QStringLiteral("Firmware:        0x%1").arg(block.FirmwareVersion(), 4, 16, QLatin1Char('0')));
        PrintOut(QStringLiteral("Active profile:  %1").arg(block.ActiveProfile()));
        PrintOut(QStringLiteral("Macro memory:    %1 bytes").arg(block.MacroCapacity()));
        PrintOut(QStringLiteral("Lighting modes:  %1").arg(ModeList(modes)));
    }
    return kExitOk;
}
