// Prompts for a job on the keyboard worker: its messages are kept and shown once the job has ended, on
// the window's thread, so the keyboard is never held while a message box waits for the user. Such a job
// asks nothing: a question is answered No and a file dialog cancelled.
#pragma once

#include "platform/Prompts.h"

#include <mutex>
#include <utility>
#include <vector>

class DeferredPrompts final : public Prompts {
public:
    void Message(const QString& text, const QString& caption = {}) override;
    bool AskYesNo(const QString& text, const QString& caption = {}) override;
    YesNoCancel AskYesNoCancel(const QString& text, const QString& caption = {}) override;
    QString OpenFile(const FileDialogRequest& request) override;
    QString SaveFile(const FileDialogRequest& request) override;

    // Shows the kept messages through `prompts`, in the order they came, and forgets them.
    void Replay(Prompts& prompts);

private:
    std::mutex m_mutex;
    std::vector<std::pair<QString, QString>> m_messages;  // text, caption
};
