/*
 * Every prompt is recorded before anything else, so Next can quote the latest one when it fails;
 * questions and file dialogs take their answers from the front of one shared queue, while notices
 * only change the standing set.
 */
#include "ScriptedPrompts.h"

#include <gtest/gtest.h>

void ScriptedPrompts::Message(const QString& text, const QString& caption)
{
    m_shown.push_back({Kind::Message, text, caption, {}});
    // This runs after recording, so the action already sees this message in ShownPrompts.
    if (m_whileMessage)
        m_whileMessage();
}

void ScriptedPrompts::ShowNotice(const QString& text, const QString& caption)
{
    m_shown.push_back({Kind::Notice, text, caption, {}});
    // This is a set, so a text shown twice and withdrawn once is gone.
    m_standing.insert(text);
}

void ScriptedPrompts::WithdrawNotice(const QString& text)
{
    m_standing.erase(text);
}

template <typename T>
T ScriptedPrompts::Next(T none, const char* what)
{
    if (m_answers.empty())
        return none;
    // On a mismatch, such as a bool queued where a YesNoCancel is asked, the answer is not popped,
    // so later prompts meet it too.
    const T* answer = std::get_if<T>(&m_answers.front());
    if (answer == nullptr) {
        ADD_FAILURE() << what << " \"" << (m_shown.back().text + m_shown.back().caption).toStdString()
                      << "\" met an answer of another kind in the script";
        return none;
    }
    const T value = *answer;
    m_answers.pop_front();
    return value;
}

bool ScriptedPrompts::AskYesNo(const QString& text, const QString& caption)
{
    m_shown.push_back({Kind::YesNo, text, caption, {}});
    // This runs before Next, so the action can still queue the answer to this very question.
    if (m_whileQuestion)
        m_whileQuestion();
    return Next(false, "question");
}

YesNoCancel ScriptedPrompts::AskYesNoCancel(const QString& text, const QString& caption)
{
    m_shown.push_back({Kind::YesNoCancel, text, caption, {}});
    if (m_whileQuestion)
        m_whileQuestion();
    return Next(YesNoCancel::Cancel, "question");
}

QString ScriptedPrompts::OpenFile(const FileDialogRequest& request)
{
    m_shown.push_back({Kind::OpenFile, {}, request.title, request});
    return Next(QString(), "file dialog");
}

QString ScriptedPrompts::SaveFile(const FileDialogRequest& request)
{
    m_shown.push_back({Kind::SaveFile, {}, request.title, request});
    return Next(QString(), "file dialog");
}
