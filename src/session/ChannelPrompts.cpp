#include "session/ChannelPrompts.h"

#include "session/WindowChannel.h"

#include <memory>

// Every call hands the window copies and a shared answer: a prompt still open when the channel closes
// outlives the worker's wait.

void ChannelPrompts::Message(const QString& text, const QString& caption)
{
    // Nothing waits for the OK: a worker held by an unanswered box would handle nothing after it.
    m_channel.Post([&prompts = m_prompts, text, caption] { prompts.Message(text, caption); });
}

bool ChannelPrompts::AskYesNo(const QString& text, const QString& caption)
{
    auto yes = std::make_shared<bool>(false);
    m_channel.Send([&prompts = m_prompts, text, caption, yes] { *yes = prompts.AskYesNo(text, caption); });
    return *yes;
}

YesNoCancel ChannelPrompts::AskYesNoCancel(const QString& text, const QString& caption)
{
    auto answer = std::make_shared<YesNoCancel>(YesNoCancel::Cancel);
    m_channel.Send([&prompts = m_prompts, text, caption, answer] { *answer = prompts.AskYesNoCancel(text, caption); });
    return *answer;
}

QString ChannelPrompts::OpenFile(const FileDialogRequest& request)
{
    auto path = std::make_shared<QString>();
    m_channel.Send([&prompts = m_prompts, request, path] { *path = prompts.OpenFile(request); });
    return *path;
}

QString ChannelPrompts::SaveFile(const FileDialogRequest& request)
{
    auto path = std::make_shared<QString>();
    m_channel.Send([&prompts = m_prompts, request, path] { *path = prompts.SaveFile(request); });
    return *path;
}
