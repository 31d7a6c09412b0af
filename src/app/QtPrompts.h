// The program's prompts: message boxes and the desktop's file dialogs.
#pragma once

#include "platform/Prompts.h"

#include <QMessageBox>
#include <QPointer>

#include <map>

class QtPrompts final : public Prompts {
public:
    QtPrompts() = default;
    QtPrompts(const QtPrompts&) = delete;
    QtPrompts& operator=(const QtPrompts&) = delete;
    ~QtPrompts() override;

    void Message(const QString& text, const QString& caption = {}) override;
    bool AskYesNo(const QString& text, const QString& caption = {}) override;
    YesNoCancel AskYesNoCancel(const QString& text, const QString& caption = {}) override;
    QString OpenFile(const FileDialogRequest& request) override;
    QString SaveFile(const FileDialogRequest& request) override;
    void ShowNotice(const QString& text, const QString& caption = {}) override;
    void WithdrawNotice(const QString& text) override;

private:
    std::map<QString, QPointer<QMessageBox>> m_notices;  // by text; a box clicked away deletes itself
};
