// Everything that asks the user something or tells them something goes through Prompts: message boxes
// and file dialogs in the program, stderr in tesselctl, a script in the tests.
#pragma once

#include <QString>

enum class YesNoCancel { Yes, No, Cancel };

struct FileDialogRequest {
    QString title;
    QString folder;         // the folder, or a file path, the dialog starts at
    QString filter;         // in Qt's form: "Profiles (*.tsp);;All files (*)"
    QString defaultSuffix;  // added to a typed name without one, e.g. "tsp"
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // A message with an OK button.
    virtual void Message(const QString& text, const QString& caption = {}) = 0;

    // A message about a state that may pass (the keyboard could not be read): nothing waits for its OK,
    // one with the same text shows at most once at a time, and WithdrawNotice takes it away once it no
    // longer holds. Where nothing can be taken back (a line on stderr, a message kept for later) it is an
    // ordinary message and the withdrawal does nothing.
    virtual void ShowNotice(const QString& text, const QString& caption = {}) { Message(text, caption); }
    virtual void WithdrawNotice(const QString& /*text*/) {}

    // A question with Yes and No, No preselected; true for Yes.
    virtual bool AskYesNo(const QString& text, const QString& caption = {}) = 0;
    // A question with Yes, No and Cancel, Cancel preselected.
    virtual YesNoCancel AskYesNoCancel(const QString& text, const QString& caption = {}) = 0;

    // The chosen file's path, or empty when the user cancelled.
    virtual QString OpenFile(const FileDialogRequest& request) = 0;
    virtual QString SaveFile(const FileDialogRequest& request) = 0;
};
