/*
 * Message appends under m_mutex from the job's thread, and Replay takes the whole list on the
 * window's thread; the questions and dialogs answer at once with their refusing value.
 */
#include "platform/DeferredPrompts.h"

void DeferredPrompts::Message(const QString& text, const QString& caption)
{
    const std::lock_guard lock(m_mutex);
    m_messages.emplace_back(text, caption);
}

bool DeferredPrompts::AskYesNo(const QString&, const QString&)
{
    return false;
}

YesNoCancel DeferredPrompts::AskYesNoCancel(const QString&, const QString&)
{
    return YesNoCancel::Cancel;
}

QString DeferredPrompts::OpenFile(const FileDialogRequest&)
{
    return {};
}

QString DeferredPrompts::SaveFile(const FileDialogRequest&)
{
    return {};
}

void DeferredPrompts::Replay(Prompts& prompts)
{
    std::vector<std::pair<QString, QString>> messages;
    {
        const std::lock_guard lock(m_mutex);
        // The list is taken under the lock and shown outside it, so a Message from the worker
        // never waits while a message box is open.
        messages.swap(m_messages);
    }
    for (const auto& [text, caption] : messages)
        prompts.Message(text, caption);
}
