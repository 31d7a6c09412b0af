/*
 * An application-wide event filter that lets the main window and its child widgets ignore Enter
 * and Escape, turns F1 into a help request, and keeps the arrow keys away from the lighting mode
 * list.
 */
#include "app/MainKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <initializer_list>

namespace {

bool IsKeyOf(const QKeyEvent& event, std::initializer_list<int> keys)
{
    return std::find(keys.begin(), keys.end(), event.key()) != keys.end();
}

}  // namespace

MainKeyFilter::MainKeyFilter(const QWidget& window, std::function<const QWidget*()> modeList,
                             std::function<void()> openHelp)
    : m_window(window), m_modeList(std::move(modeList)), m_openHelp(std::move(openHelp))
{
    // Installed on the application object, it sees each key event before the focused widget does;
    // the destructor removes it again.
    qApp->installEventFilter(this);
}

MainKeyFilter::~MainKeyFilter()
{
    qApp->removeEventFilter(this);
}

bool MainKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Key events for other top-level windows, such as dialogs, pass through untouched.
    if (widget == nullptr || widget->window() != &m_window)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Both press and release are swallowed, so no default button or dialog rejection ever sees
    // them.
    if (IsKeyOf(key, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}))
        return true;
    if (key.key() == Qt::Key_F1) {
        // Help opens once for each real press; the release and auto-repeated presses are swallowed
        // without opening it again.
        if (event->type() == QEvent::KeyPress && !key.isAutoRepeat())
            m_openHelp();
        return true;
    }
    // When m_modeList gives nullptr, a widget that is not null never matches, so the arrows pass
    // through.
    return widget == m_modeList() && IsKeyOf(key, {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down});
}
