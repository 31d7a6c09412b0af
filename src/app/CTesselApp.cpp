#include "app/CTesselApp.h"

#include "app/CTesselDlg.h"
#include "app/CommandLine.h"
#include "app/FocusRulesDialog.h"
#include "app/FocusSwitcher.h"
#include "app/KeyEditorLink.h"
#include "app/ProfilePanel.h"
#include "app/QtAppShell.h"
#include "app/QtPrompts.h"
#include "editors/CTessel_DlgProfile.h"
#include "editors/CTessel_DlgUpdate.h"
#include "editors/MacroRecorder.h"
#include "editors/Tessel_DlgComposite.h"
#include "platform/AppLogging.h"
#include "platform/DesktopSession.h"
#include "platform/RuntimeFolder.h"
#include "platform/SingleInstance.h"
#include "session/KeyboardService.h"
#include "storage/AppPaths.h"
#include "storage/Localisation.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>

#include <chrono>
#include <cstdio>

namespace {

// The daemon beside the program, when there is one; the program neither waits for it nor talks to it.
void StartDaemon(const QString& daemonFile)
{
    if (QFileInfo(daemonFile).isExecutable())
        QProcess::startDetached(daemonFile, {}, QString());
}

// A window closed this long is probably not reopened soon: the tray keeps only what the tray needs.
constexpr auto kReleaseWindowPicturesAfter = std::chrono::minutes(2);

}  // namespace

int CTesselApp::Run(const QStringList& arguments)
{
    const AppPaths paths = ComputeAppPaths(QCoreApplication::applicationFilePath());
    SetLanguageFolder(paths.ExeDir);
    const CommandLine line = ParseCommandLine(arguments.mid(1));

    // Without it there is no telling whether another instance runs, and no private place for the locks.
    if (const RuntimeFolder folder = PrivateRuntimeFolder(); !folder.Usable()) {
        std::fprintf(stderr, "tessel: %s\n", qPrintable(folder.problem));
        return 1;
    }
    auto instance = std::make_unique<SingleInstance>(paths.ExeName);
    // "/Kill" without a running instance starts a normal one.
    if (line.kill && instance->SendToRunningInstance(kTagKill)) {
        qCDebug(lcApp) << "asked the running instance to exit";
        return 0;
    }
    // So does "/Update".
    if (line.update && instance->SendToRunningInstance(kTagUpdate)) {
        qCDebug(lcApp) << "asked the running instance for the update dialog";
        return 0;
    }
    if (instance->ClaimMainInstance() == SingleInstance::Claim::AnotherRuns) {
        if (instance->SendToRunningInstance(kTagOpen)) {
            qCDebug(lcApp) << "asked the running instance to open";
            return 0;
        }
        // The lock's holder lives but does not answer (it is still starting, or hung): a second main
        // instance would fight it for the keyboard and the tray, so this start ends.
        std::fprintf(stderr, "tessel: another instance is running but does not answer\n");
        return 0;
    }
    StartDaemon(paths.DaemonFile);

    QtPrompts prompts;
    QtAppShell shell;
    KeyboardService keyboard;
    CTesselDlg dialog(paths, prompts, shell, keyboard, line.start);
    dialog.ReleaseSkinWhenHiddenFor(kReleaseWindowPicturesAfter);
    CTessel_DlgUpdate update(&dialog, paths, prompts, shell, keyboard);
    QObject::connect(&dialog, &CTesselDlg::UpdateDialogRequested, &update, &QDialog::exec);
    QObject::connect(&update, &CTessel_DlgUpdate::UpdaterStarted, &dialog, &CTesselDlg::UpdaterStarted);
    instance->Listen();
    dialog.AdoptInstance(std::move(instance));
    dialog.Initialise();
    std::unique_ptr<FocusRulesDialog> focusRules;
    if (FocusSwitcher* switcher = dialog.FocusSwitching()) {
        switcher->Watch(MakeFocusSource(DetectDesktopSession(QProcessEnvironment::systemEnvironment())));
        focusRules = std::make_unique<FocusRulesDialog>(&dialog, paths, prompts, shell, *switcher);
        QObject::connect(&dialog, &CTesselDlg::FocusRulesRequested, focusRules.get(), &QDialog::exec);
    }
    AppPaths userPaths = paths;
    ComputeUserPaths(userPaths);
    CTessel_DlgProfile manager(&dialog, userPaths, prompts, shell, dialog.Profiles());
    QObject::connect(&dialog, &CTesselDlg::ProfileManagerRequested, &manager, &QDialog::exec);
    QObject::connect(&dialog, &CTesselDlg::ProfileManagerSelectionChanged, &manager,
                     &CTessel_DlgProfile::ProfileSwitched);
    MacroRecorder recorder;
    Tessel_DlgComposite keyEditor(&dialog, paths, prompts, shell, keyboard.ModelsOf(), recorder);
    KeyEditorLink keyEditorLink(dialog, keyEditor);
    dialog.SetSecondaryDialogs(&manager, &keyEditor);
    return QApplication::exec();
}
