#pragma once

#include "platform/StderrPrompts.h"

// The prompts of tesselctl import: those of StderrPrompts, less the import's own failure message
// ("MAIN_PROMPT_INPORT"). The command ends a failed import with a line of its own that says what became
// of the keyboard and the working file, and a script reading stderr gets that line once.
class CtlImportPrompts final : public Prompts {
public:
    void Message(const QString& text, const QString& caption = {}) override;
    bool AskYesNo(const QString& text, const QString& caption = {}) override;
    QString OpenFile(const FileDialogRequest& request) override;
    QString SaveFile(const FileDialogRequest& request) override;

private:
    StderrPrompts m_stderr;
};
