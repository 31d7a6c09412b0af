// On a desktop without a tray the window is minimised where it would otherwise hide, so it can still be
// found; the user is told why once: at a start in the background, else the first time the window goes
// away before the user's eyes. (Told at a start that opens the window, the box would end up under it.)
#pragma once

#include <QObject>

class Prompts;

class NoTrayNotice final : public QObject {
    Q_OBJECT
public:
    NoTrayNotice(Prompts& prompts, bool startHidden) : m_prompts(prompts), m_startHidden(startHidden) {}

    void WindowShown() { m_windowShown = true; }
    // The window was minimised for want of a tray.
    void WindowMinimised();

private:
    Prompts& m_prompts;
    bool m_startHidden;
    bool m_windowShown = false;
    bool m_said = false;
};
