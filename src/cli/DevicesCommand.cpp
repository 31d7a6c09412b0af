// tesselctl devices: the HID devices the kernel shows through hidraw, so a user can find the ids of their
// keyboard, and whether the device with the configured ids has the keyboard's shape.
#include "cli/CtlCommands.h"
#include "cli/CtlOutput.h"

#include "sysfs/HidConfig.h"
#include "sysfs/HidrawScan.h"
#include "sysfs/KeyboardShape.h"

#include <QCoreApplication>
#include <QFile>

#include <map>

namespace {

constexpr const char* kDevicesHelp = R"(usage: tesselctl devices

Lists the HID devices present, one line per hidraw node: the node, the vendor and
product ids (VVVV:PPPP), the USB interface, the device's name, and per report its id,
kind and length in bytes with the usage pages it uses (ff00-ffff are vendor pages).
Then says which ids the program looks for (TX90_HID_IDS, or ids= in hid.conf) and
whether the device with those ids has the keyboard's shape: report 4 of 64 bytes in
and out on a vendor page, a consumer-page input report and an LED output report.

Exit codes: 0 listed, 2 bad arguments.)";

// The word for the report kind in the listing. The empty string after the switch is reached only
// by a value outside the three named kinds.
QString KindName(tx90::ReportKind kind)
{
    switch (kind) {
    case tx90::ReportKind::Input:
        return QStringLiteral("in");
    case tx90::ReportKind::Output:
        return QStringLiteral("out");
    case tx90::ReportKind::Feature:
        return QStringLiteral("feature");
    }
    return {};
}

// One entry, shown as the node name, then the ids, the interface number when known and the quoted
// device name, then one indented line per report. An entry without a uevent stops after its name.
// An entry whose report descriptor could not be parsed shows the parser's error in place of the
// reports.
QString Describe(const tx90::HidrawEntry& entry)
{
    QString line = QString::fromStdString(entry.name);
    if (!entry.uevent)
        return line + QStringLiteral("  (no HID id in its uevent file)");
    const tx90::HidUevent& uevent = *entry.uevent;
    line += QStringLiteral("  %1").arg(QString::fromStdString(tx90::FormatHidIds(uevent.ids)));
    if (uevent.interfaceNumber)
        line += QStringLiteral("  interface %1").arg(*uevent.interfaceNumber);
    line += QStringLiteral("  \"%1\"").arg(QString::fromStdString(uevent.name));
    if (!entry.descriptor.value)
        return line + QStringLiteral("\n    report descriptor: %1").arg(QString::fromStdString(entry.descriptor.error));
    const tx90::ReportDescriptor& descriptor = *entry.descriptor.value;
    for (const tx90::ReportInfo& report : descriptor.reports) {
        QStringList pages;
        for (const uint16_t page : report.usagePages)
            pages << QStringLiteral("%1").arg(page, 4, 16, QLatin1Char('0'));
        line += QStringLiteral("\n    report %1 %2 %3 bytes, pages %4")
                    .arg(report.id)
                    .arg(KindName(report.kind))
                    .arg(descriptor.Length(report))
                    .arg(pages.isEmpty() ? QStringLiteral("none") : pages.join(u' '));
    }
    return line;
}

// The paragraph after the listing: which ids are configured and where they came from. Then, for
// each device that has those ids, whether its interfaces together have the keyboard's shape.
QString ShapeOfConfigured(const std::vector<tx90::HidrawEntry>& entries, const tx90::HidSettings& settings)
{
    if (!settings.ids)
        return QStringLiteral("No keyboard ids are set: put ids=VVVV:PPPP in %1, or set TX90_HID_IDS.")
            .arg(QString::fromStdString(tx90::UserHidConfigPath()));
    const QString ids = QString::fromStdString(tx90::FormatHidIds(*settings.ids));
    // Entries are grouped by DeviceKey, so the hidraw nodes of one device's several interfaces are
    // matched as one. std::map keeps the devices sorted by key. Entries without a parsed
    // descriptor take no part in the match.
    std::map<std::string, std::vector<tx90::ReportDescriptor>> devices;
    for (const tx90::HidrawEntry& entry : entries) {
        if (entry.uevent && entry.uevent->ids == *settings.ids && entry.descriptor.value)
            devices[entry.DeviceKey()].push_back(*entry.descriptor.value);
    }
    QString text =
        QStringLiteral("The program looks for %1 (from %2).").arg(ids, QString::fromStdString(settings.idsFrom));
    if (devices.empty())
        return text + QStringLiteral(" No device with these ids is present.");
    for (const auto& [key, interfaces] : devices) {
        // match.channels decides the verdict. When it is false, match.missing names what the
        // device lacks.
        const tx90::ShapeMatch match = tx90::MatchKeyboardShape(interfaces);
        text +=
            QStringLiteral("\n%1 at %2: %3")
                .arg(ids, QString::fromStdString(key),
                     match.channels
                         ? QStringLiteral("has the keyboard's shape")
                         : QStringLiteral("not the keyboard's shape: %1").arg(QString::fromStdString(match.missing)));
    }
    return text;
}

}  // namespace

int RunDevices(const QStringList& arguments)
{
    // --help or -h counts only as the sole argument. With another word beside it, the usage error
    // below names the first argument.
    if (arguments.size() == 1 && (arguments.first() == u"--help" || arguments.first() == u"-h")) {
        PrintOut(QString::fromUtf8(kDevicesHelp));
        return kExitOk;
    }
    if (!arguments.isEmpty()) {
        PrintError(
            QStringLiteral("devices: unknown argument '%1' (see tesselctl devices --help)").arg(arguments.first()));
        return kExitUsage;
    }
    // The sysfs root is taken from the environment, and the scan reads the hidraw nodes under it.
    const tx90::HidrawRoots roots = tx90::HidrawRootsFromEnvironment();
    const std::vector<tx90::HidrawEntry> entries = tx90::ScanHidraw(roots.sysfs);
    QStringList lines;
    for (const tx90::HidrawEntry& entry : entries)
        lines << Describe(entry);
    // With no nodes at all, one line says so and names the folder that was scanned.
    if (lines.isEmpty())
        lines << QStringLiteral("No HID devices under %1/class/hidraw.").arg(QString::fromStdString(roots.sysfs));
    // The settings are resolved against the executable's folder, passed as the file system's
    // encoding of its name.
    const tx90::HidSettings settings =
        tx90::ResolveHidSettings(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    // The empty string becomes a blank line when the lines are joined, setting the shape paragraph
    // apart. Problems found while resolving the settings follow it. Once the arguments pass, the
    // exit code is 0.
    lines << QString() << ShapeOfConfigured(entries, settings);
    for (const std::string& problem : settings.problems)
        lines << QString::fromStdString(problem);
    PrintOut(lines.join(u'\n'));
    return kExitOk;
}
