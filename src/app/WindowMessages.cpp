#include "app/WindowMessages.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

WindowMessages::WindowMessages(Prompts& prompts, QWidget& window) : m_prompts(prompts), m_window(window)
{
    m_window.installEventFilter(this);
}

void WindowMessages::Message(const QString& text, const QString& caption)
{
    if (m_window.isVisible())
        m_prompts.Message(text, caption);
    else
        Wait({text, caption, false});
}

void WindowMessages::ShowNotice(const QString& text, const QString& caption)
{
    if (m_window.isVisible())
        m_prompts.ShowNotice(text, caption);
    else
        Wait({text, caption, true});
}

void WindowMessages::WithdrawNotice(const QString& text)
{
    std::erase_if(m_waiting, [&text](const Waiting& waiting) { return waiting.notice && waiting.text == text; });
    m_prompts.WithdrawNotice(text);
}

void WindowMessages::Wait(Waiting message)
{
    // A keyboard replugged many times in the tray says the same thing once.
    if (std::find(m_waiting.begin(), m_waiting.end(), message) == m_waiting.end())
        m_waiting.push_back(std::move(message));
}

bool WindowMessages::AskYesNo(const QString& text, const QString& caption)
{
    return m_prompts.AskYesNo(text, caption);
}

YesNoCancel WindowMessages::AskYesNoCancel(const QString& text, const QString& caption)
{
    return m_prompts.AskYesNoCancel(text, caption);
}

QString WindowMessages::OpenFile(const FileDialogRequest& request)
{
    return m_prompts.OpenFile(request);
}

QString WindowMessages::SaveFile(const FileDialogRequest& request)
{
    return m_prompts.SaveFile(request);
}

bool WindowMessages::eventFilter(QObject* watched, QEvent* event)
{
    // After the show has been handled, so the box comes over the window rather than before it.
    if (watched == &m_window && event->type() == QEvent::Show && !m_waiting.empty())
        QTimer::singleShot(0, this, &WindowMessages::ShowWaiting);
    return false;
}

void WindowMessages::ShowWaiting()
{
    // A message box runs its own loop, in which the window may hide again: what is left waits on.
    while (!m_waiting.empty() && m_window.isVisible()) {
        const Waiting message = m_waiting.front();
        m_waiting.erase(m_waiting.begin());
        if (message.notice)
            m_prompts.ShowNotice(message.text, message.caption);
        else
            m_prompts.Message(message.text, message.caption);
    }
}
