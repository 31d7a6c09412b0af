#include "ScriptedPrompts.h"

#include <gtest/gtest.h>

void ScriptedPrompts::Message(const QString& text, const QString& caption)
{
    m_shown.push_back({Kind::Message, text, caption, {}});
    if (m_whileMessage)
        m_whileMessage();
}

bool ScriptedPrompts::AskYesNo(const QString& text, const QString& caption)
{
    m_shown.push_back({Kind::YesNo, text, caption, {}});
    if (m_answers.empty())
        return false;
    const auto* answer = std::get_if<bool>(&m_answers.front());
    if (answer == nullptr) {
        ADD_FAILURE() << "question \"" << text.toStdString() << "\" asked where a file dialog was scripted";
        return false;
    }
    const bool yes = *answer;
    m_answers.pop_front();
    return yes;
}

QString ScriptedPrompts::NextFile()
{
    if (m_answers.empty())
        return {};
    const auto* answer = std::get_if<QString>(&m_answers.front());
    if (answer == nullptr) {
        ADD_FAILURE() << "file dialog \"" << m_shown.back().caption.toStdString()
                      << "\" shown where a question was scripted";
        return {};
    }
    const QString path = *answer;
    m_answers.pop_front();
    return path;
}

QString ScriptedPrompts::OpenFile(const FileDialogRequest& request)
{
    m_shown.push_back({Kind::OpenFile, {}, request.title, request});
    return NextFile();
}

QString ScriptedPrompts::SaveFile(const FileDialogRequest& request)
{
    m_shown.push_back({Kind::SaveFile, {}, request.title, request});
    return NextFile();
}
