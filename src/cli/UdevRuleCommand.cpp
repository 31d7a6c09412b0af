// tesselctl udev-rule: the rule that lets the user at the seat open the keyboard's hidraw nodes, so the
// program never needs root. The package's rule file is made with this command too.
#include "cli/CtlCommands.h"
#include "cli/CtlOutput.h"

#include "sysfs/HidIds.h"

namespace {

constexpr const char* kUdevRuleHelp = R"(usage: tesselctl udev-rule VVVV:PPPP

Prints a udev rule that gives the user at the seat (TAG+="uaccess") access to the
hidraw nodes of the USB device with vendor id VVVV and product id PPPP, in
hexadecimal, as tesselctl devices shows them. Save it as, for example,
/etc/udev/rules.d/70-tessel.rules, then run "udevadm control --reload" and plug the
keyboard in again.

Exit codes: 0 printed, 2 bad arguments.)";

}  // namespace

int RunUdevRule(const QStringList& arguments)
{
    if (arguments.size() == 1 && (arguments.first() == u"--help" || arguments.first() == u"-h")) {
        PrintOut(QString::fromUtf8(kUdevRuleHelp));
        return kExitOk;
    }
    const std::optional<tx90::HidIds> ids =
        arguments.size() == 1 ? tx90::ParseHidIds(arguments.first().toStdString()) : std::nullopt;
    if (!ids) {
        PrintError(QStringLiteral("udev-rule takes one VVVV:PPPP in hexadecimal (see tesselctl udev-rule --help)"));
        return kExitUsage;
    }
    const QString text = QString::fromStdString(tx90::FormatHidIds(*ids));
    const QString vendor = text.left(4);
    const QString product = text.mid(5);
    PrintOut(
        QStringLiteral("# Kelvane TX90 Keyboard %1: the user at the seat may open its hidraw nodes.\n"
                       "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"%2\", ATTRS{idProduct}==\"%3\", TAG+=\"uaccess\"")
            .arg(text, vendor, product));
    return kExitOk;
}
