// Start-up of an instance, reduced to the single-instance steps, so the end-to-end tests can run real
// processes against each other:
//   instance-helper main <log>   claim the lock and listen; append "ready", every tag received and, when
//                                a KILL ends it, "exit" to <log>, one per line
//   instance-helper open         start as a second instance: claim the lock, then send OPEN
//   instance-helper kill         send KILL to the running instance
#include "HelperExit.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

int RunMain(SingleInstance& instance, const QString& logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::Append | QIODevice::Unbuffered))
        return kHelperUsage;
    if (instance.ClaimMainInstance() == SingleInstance::Claim::AnotherRuns)
        return kHelperAnotherRuns;
    if (!instance.Listen())
        return kHelperListenFailed;
    QObject::connect(&instance, &SingleInstance::TagReceived, [&log](quint32 tag) {
        log.write(tag == kTagKill ? "KILL\n" : "OPEN\n");
        if (tag == kTagKill)
            QCoreApplication::quit();
    });
    log.write("ready\n");
    QCoreApplication::exec();
    log.write("exit\n");
    return kHelperDone;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    SingleInstance instance(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    const QString mode = arguments.value(1);
    if (mode == u"main" && arguments.size() == 3)
        return RunMain(instance, arguments[2]);
    if (mode == u"open") {
        if (instance.ClaimMainInstance() == SingleInstance::Claim::Main)
            return kHelperBecameMain;
        return instance.SendToRunningInstance(kTagOpen) ? kHelperDone : kHelperNoAnswer;
    }
    if (mode == u"kill")
        return instance.SendToRunningInstance(kTagKill) ? kHelperDone : kHelperNoAnswer;
    return kHelperUsage;
}
