// Prompts answered from a script: a test queues the answers, runs the code, then checks which prompts were
// shown, in which order and with which texts.
#pragma once

#include "platform/Prompts.h"

#include <QString>

#include <deque>
#include <functional>
#include <set>
#include <variant>
#include <vector>

class ScriptedPrompts final : public Prompts {
public:
    enum class Kind { Message, Notice, YesNo, YesNoCancel, OpenFile, SaveFile };

    struct Shown {
        Kind kind;
        QString text;     // message or question; empty for file dialogs
        QString caption;  // caption, or the file dialog's title
        FileDialogRequest dialog;
    };

    // Queued answers are used in order. With the queue empty a question is answered with its preselected
    // button (No, or Cancel) and a file dialog is cancelled; a queued answer of the wrong kind fails the test.
    void QueueYesNo(bool yes) { m_answers.emplace_back(yes); }
    void QueueYesNoCancel(YesNoCancel answer) { m_answers.emplace_back(answer); }
    void QueueFile(const QString& path) { m_answers.emplace_back(path); }

    // Runs `action` while every later message is shown, as a message box runs its own event loop meanwhile.
    void WhileMessageShown(std::function<void()> action) { m_whileMessage = std::move(action); }
    // The same for every later question.
    void WhileQuestionAsked(std::function<void()> action) { m_whileQuestion = std::move(action); }

    const std::vector<Shown>& ShownPrompts() const { return m_shown; }
    // The notices shown and not withdrawn since, each text once.
    const std::set<QString>& StandingNotices() const { return m_standing; }
    std::size_t UnusedAnswers() const { return m_answers.size(); }

    void Message(const QString& text, const QString& caption = {}) override;
    bool AskYesNo(const QString& text, const QString& caption = {}) override;
    YesNoCancel AskYesNoCancel(const QString& text, const QString& caption = {}) override;
    QString OpenFile(const FileDialogRequest& request) override;
    QString SaveFile(const FileDialogRequest& request) override;
    void ShowNotice(const QString& text, const QString& caption = {}) override;
    void WithdrawNotice(const QString& text) override;

private:
    // The next queued answer of type T, or `none` when the queue is empty.
    template <typename T>
    T Next(T none, const char* what);

    std::deque<std::variant<bool, YesNoCancel, QString>> m_answers;
    std::vector<Shown> m_shown;
    std::set<QString> m_standing;
    std::function<void()> m_whileMessage;
    std::function<void()> m_whileQuestion;
};
