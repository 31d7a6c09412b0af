// Prompts that nobody answers, as in a program whose window nobody watches: every prompt stays open, and
// the thread that asked waits, until the test releases them all (then messages close, questions get No and
// file dialogs are cancelled). Shows whether a prompt holds up what should follow it.
#pragma once

#include "platform/Prompts.h"

#include <condition_variable>
#include <mutex>
#include <vector>

class UnansweredPrompts final : public Prompts {
public:
    void Message(const QString& text, const QString&) override { Wait(text); }
    bool AskYesNo(const QString& text, const QString&) override
    {
        Wait(text);
        return false;
    }
    YesNoCancel AskYesNoCancel(const QString& text, const QString&) override
    {
        Wait(text);
        return YesNoCancel::Cancel;
    }
    QString OpenFile(const FileDialogRequest& request) override
    {
        Wait(request.title);
        return {};
    }
    QString SaveFile(const FileDialogRequest& request) override
    {
        Wait(request.title);
        return {};
    }

    // Closes every prompt, open or still to come.
    void Release()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
    }
    std::vector<QString> Shown() const
    {
        const std::lock_guard lock(m_mutex);
        return m_shown;
    }

private:
    void Wait(const QString& text)
    {
        std::unique_lock lock(m_mutex);
        m_shown.push_back(text);
        m_changed.wait(lock, [this] { return m_released; });
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<QString> m_shown;
    bool m_released = false;
};
