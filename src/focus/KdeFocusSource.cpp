/*
 * Makes KWin report window focus by running a script inside it. The BusFocusSource base, built on
 * KWin's bus name, does the listening, and this class only manages the script through KWin's
 * /Scripting object. Start must listen first, then check that the script file exists, unload any
 * script already loaded under kScriptName, load the file and start it. Each failure is recorded
 * through SetProblem and makes Start return false. The destructor unloads the script only when a
 * load succeeded.
 */
#include "focus/KdeFocusSource.h"

#include <QDBusMessage>
#include <QFileInfo>

namespace {

// KWin answers its scripting calls at once; a KWin that does not is treated as absent.
constexpr int kCallTimeoutMs = 3000;

// Builds the call on KWin's scripting object without sending it, so the caller can choose to block
// on it or only send it.
QDBusMessage ScriptingCall(const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
                                                       QStringLiteral("org.kde.kwin.Scripting"), method);
    call.setArguments(arguments);
    return call;
}

}  // namespace

KdeFocusSource::KdeFocusSource(const QDBusConnection& bus, const QString& scriptPath, QObject* parent)
    : BusFocusSource(bus, QStringLiteral("org.kde.KWin"), parent), scriptPath_(scriptPath)
{
}

KdeFocusSource::~KdeFocusSource()
{
    // Sent without waiting for a reply, so destruction does not block on KWin.
    if (loaded_)
        Bus().send(ScriptingCall(QStringLiteral("unloadScript"), {QLatin1String(kScriptName)}));
}

bool KdeFocusSource::Start()
{
    // Once a load has succeeded, later calls return true without asking KWin again.
    if (loaded_)
        return true;
    if (!Listen())
        return false;
    if (!QFileInfo(scriptPath_).isFile()) {
        SetProblem(tr("The KWin script %1 is missing: reinstall the program.").arg(scriptPath_));
        return false;
    }
    const auto call = [this](const QString& method, const QVariantList& arguments = {}) {
        return Bus().call(ScriptingCall(method, arguments), QDBus::Block, kCallTimeoutMs);
    };
    const QDBusMessage wasLoaded = call(QStringLiteral("isScriptLoaded"), {QLatin1String(kScriptName)});
    if (wasLoaded.type() != QDBusMessage::ReplyMessage) {
        SetProblem(tr("KWin's scripting is not reachable over the session bus: %1").arg(wasLoaded.errorMessage()));
        return false;
    }
    // A script left by an earlier run may be of another version: this run's replaces it.
    if (wasLoaded.arguments().value(0).toBool())
        static_cast<void>(call(QStringLiteral("unloadScript"), {QLatin1String(kScriptName)}));
    const QDBusMessage id = call(QStringLiteral("loadScript"), {scriptPath_, QLatin1String(kScriptName)});
    // An error reply counts as a refusal, and so does a reply holding a negative script id.
    if (id.type() != QDBusMessage::ReplyMessage || id.arguments().value(0).toInt() < 0) {
        SetProblem(tr("KWin did not load the script %1: %2").arg(scriptPath_, id.errorMessage()));
        return false;
    }
    // Set before start is asked, so even a script that fails to start is unloaded by the
    // destructor.
    loaded_ = true;
    const QDBusMessage started = call(QStringLiteral("start"));
    if (started.type() != QDBusMessage::ReplyMessage) {
        SetProblem(tr("KWin did not start the script %1: %2").arg(scriptPath_, started.errorMessage()));
        return false;
    }
    // Clears any problem left by an earlier failed attempt.
    SetProblem({});
    return true;
}
