// The program's prompts: message boxes and the desktop's file dialogs.
#pragma once

#include "platform/Prompts.h"

class QWidget;

class QtPrompts final : public Prompts {
public:
    void Message(const QString& text, const QString& caption = {}) override;
    bool AskYesNo(const QString& text, const QString& caption = {}) override;
    YesNoCancel AskYesNoCancel(const QString& text, const QString& caption = {}) override;
    QString OpenFile(const FileDialogRequest& request) override;
    QString SaveFile(const FileDialogRequest& request) override;
};
