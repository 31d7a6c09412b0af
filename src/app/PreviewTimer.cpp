#include "app/PreviewTimer.h"

#include <QEvent>
#include <QWidget>

#include <chrono>

namespace {

constexpr auto kPreviewTick = std::chrono::milliseconds(50);

}  // namespace

PreviewTimer::PreviewTimer(QWidget& window, std::function<bool()> lightingOn)
    : QObject(&window), m_window(window), m_lightingOn(std::move(lightingOn))
{
    // In the window's tree, as its other timers: what the window keeps running can be found there.
    m_timer.setParent(this);
    m_timer.setInterval(kPreviewTick);
    connect(&m_timer, &QTimer::timeout, this, &PreviewTimer::Tick);
    window.installEventFilter(this);
}

void PreviewTimer::Update()
{
    const bool needed = m_window.isVisible() && !m_window.isMinimized() && m_lightingOn();
    if (!needed)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

// The window's visibility and state are already the new ones when these events arrive.
bool PreviewTimer::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == &m_window && (type == QEvent::Show || type == QEvent::Hide || type == QEvent::WindowStateChange))
        Update();
    return false;
}
