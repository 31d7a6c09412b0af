/*
 * Starts the GNOME watcher. After offering the report interface, it asks GNOME Shell about each
 * shipped extension in turn through a blocking bus call. One enabled extension is enough.
 * Otherwise the problem text names the first extension that is known and not out of date, or says
 * that the shell knows neither.
 */
#include "focus/GnomeFocusSource.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QVariantMap>

namespace {

constexpr int kCallTimeoutMs = 3000;

// GNOME Shell's ExtensionState: 1 is "enabled" (43, 44) or "active" (45 on), 4 is "out of date" (made
// for another shell version), the others say it is off or broken.
constexpr int kStateEnabled = 1;
constexpr int kStateOutOfDate = 4;

// reachable means the shell answered and found means it knows the uuid; error holds the bus error
// text when the shell did not answer.
struct ExtensionInfo {
    bool reachable = false;
    bool found = false;
    int state = 0;
    QString error;
};

ExtensionInfo AskShell(const QDBusConnection& bus, const QString& uuid)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
        QStringLiteral("org.gnome.Shell.Extensions"), QStringLiteral("GetExtensionInfo"));
    call.setArguments({uuid});
    // Blocks for at most kCallTimeoutMs (3 seconds), so a hung shell stalls Start() no longer than
    // that for each extension asked.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    ExtensionInfo info;
    if (reply.type() != QDBusMessage::ReplyMessage) {
        info.error = reply.errorMessage();
        return info;
    }
    info.reachable = true;
    const QVariantMap fields = qdbus_cast<QVariantMap>(reply.arguments().value(0));
    // An extension the shell does not know comes back as an empty dictionary.
    info.found = fields.contains(QStringLiteral("state"));
    // The state comes as a double in the dictionary; a missing key gives 0, which found masks.
    info.state = static_cast<int>(fields.value(QStringLiteral("state")).toDouble());
    return info;
}

}  // namespace

GnomeFocusSource::GnomeFocusSource(const QDBusConnection& bus, QObject* parent)
    : BusFocusSource(bus, QStringLiteral("org.gnome.Shell"), parent)
{
}

bool GnomeFocusSource::Start()
{
    // When the interface cannot be offered, Listen() has already set the problem and the shell is
    // not asked.
    if (!Listen())
        return false;
    QString usable;
    for (const char* uuid : {kModuleUuid, kScriptUuid}) {
        const ExtensionInfo info = AskShell(Bus(), QLatin1String(uuid));
        // An unreachable shell ends the loop at once, so the second extension is not asked.
        if (!info.reachable) {
            SetProblem(tr("GNOME Shell's extensions are not reachable over the session bus: %1").arg(info.error));
            return false;
        }
        if (info.found && info.state == kStateEnabled) {
            SetProblem({});
            return true;
        }
        // Example: the module uuid comes back with state 4 and the script uuid with state 2, so
        // usable becomes the script uuid and the message tells the user to enable that one.
        if (info.found && info.state != kStateOutOfDate && usable.isEmpty())
            usable = QLatin1String(uuid);
    }
    SetProblem(usable.isEmpty()
                   ? tr("GNOME Shell does not know the program's extension: it is installed with the program and "
                        "found after the next log-in.")
                   : tr("Enable the program's GNOME Shell extension: gnome-extensions enable %1").arg(usable));
    return false;
}
