// Prompts for the command-line tool: messages and questions are written to a stream (stderr), questions
// are answered with the answer given on the command line (No unless told otherwise), and file dialogs,
// which need the window, are cancelled.
#pragma once

#include "platform/Prompts.h"

#include <iostream>

class StderrPrompts final : public Prompts {
public:
    explicit StderrPrompts(bool answerYes = false, std::ostream& out = std::cerr);

    void Message(const QString& text, const QString& caption = {}) override;
    bool AskYesNo(const QString& text, const QString& caption = {}) override;
    YesNoCancel AskYesNoCancel(const QString& text, const QString& caption = {}) override;
    QString OpenFile(const FileDialogRequest& request) override;
    QString SaveFile(const FileDialogRequest& request) override;

private:
    void Line(const QString& caption, const QString& text);

    bool m_answerYes;
    std::ostream& m_out;
};
