/*
 * Sets up a lighting benchmark's main window on an emulated keyboard. Start launches the emulator,
 * works out the program and user paths, turns the lighting switch on in the user ini, then builds
 * and initialises the window. It waits until the window has read the keyboard's lighting before
 * opening it. The destructor sends the window its exit command only if a window was built.
 */
#include "LightingBenchWindow.h"

#include "CTesselDlgTestPeer.h"
#include "LightingPanelTestPeer.h"

#include "lighting/panel/LightingPanel.h"
#include "model/PresenceThread.h"
#include "storage/CIniFile.h"
#include "storage/Localisation.h"

#include <QTest>

#include <cstdio>

LightingBenchWindow::LightingBenchWindow(QStringList emulatorArguments) : m_emulator(std::move(emulatorArguments))
{
}

LightingBenchWindow::~LightingBenchWindow()
{
    // m_window stays null when Start failed before building it, so there is nothing to exit then.
    if (m_window)
        m_window->ExitCommand();
}

bool LightingBenchWindow::Start()
{
    if (!m_emulator.Start()) {
        std::fprintf(stderr, "the emulated keyboard did not start\n");
        return false;
    }
    m_paths = ComputeAppPaths(QStringLiteral(TESSEL_BIN_DIR "/tessel"));
    ComputeUserPaths(m_paths);
    SetLanguageFolder(m_paths.ExeDir);
    if (!CIniFile(m_paths.UserIni).WriteString(u"KEYCOLOR", u"DengCheck", QStringLiteral("1"))) {
        std::fprintf(stderr, "the lighting switch could not be set\n");
        return false;
    }
    m_window = std::make_unique<CTesselDlg>(m_paths, m_prompts, m_shell, m_keyboard, true);
    CTesselDlg& window = *m_window;
    window.Initialise();
    // Polls for up to kWaitLimitMs (20 s) until the window is initialised, presence reads 1, the
    // lighting panel is no longer busy and it lists at least one mode.
    const bool ready = QTest::qWaitFor(
        [&] {
            return window.Initialised() && m_keyboard.Presence().Presence() == 1 &&
                   !LightingPanelTestPeer::Busy(CTesselDlgTestPeer::Lighting(window)) &&
                   CTesselDlgTestPeer::Lighting(window).Model().modes.Count() > 0;
        },
        kWaitLimitMs);
    if (!ready) {
        std::fprintf(stderr, "the window did not read the keyboard\n");
        return false;
    }
    window.OnOpen();
    // qWaitFor processes events while it polls, so the show requested by OnOpen can take place.
    if (!QTest::qWaitFor([&] { return window.isVisible(); }, kWaitLimitMs)) {
        std::fprintf(stderr, "the window did not show\n");
        return false;
    }
    return true;
}
