// Prompts for worker threads: each prompt is shown by the window's thread, through the channel. A message
// is queued and the worker goes on; for a question or a file dialog the worker waits for the answer. A
// prompt asked after the channel closed is not shown: a message is dropped, a question answered No and a
// file dialog cancelled.
#pragma once

#include "platform/Prompts.h"

class WindowChannel;

class ChannelPrompts final : public Prompts {
public:
    ChannelPrompts(Prompts& prompts, WindowChannel& channel) : m_prompts(prompts), m_channel(channel) {}

    void Message(const QString& text, const QString& caption = {}) override;
    bool AskYesNo(const QString& text, const QString& caption = {}) override;
    YesNoCancel AskYesNoCancel(const QString& text, const QString& caption = {}) override;
    QString OpenFile(const FileDialogRequest& request) override;
    QString SaveFile(const FileDialogRequest& request) override;

private:
    Prompts& m_prompts;
    WindowChannel& m_channel;
};
