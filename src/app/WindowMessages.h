// The messages the main window gives about its keyboard jobs. While the window shows they show at once;
// one that comes while it is hidden (an apply that went on after OK, a read on a replug in the tray)
// waits until the window is next shown, once however often it came, so no box pops up out of the tray
// about work the user left behind.
// A notice waits the same way, and a withdrawal while it waits drops it.
// Questions and file dialogs are asked only from the shown window, so they pass straight through.
#pragma once

#include "platform/Prompts.h"

#include <QObject>

#include <vector>

class QWidget;

class WindowMessages final : public QObject, public Prompts {
    Q_OBJECT
public:
    WindowMessages(Prompts& prompts, QWidget& window);

    void Message(const QString& text, const QString& caption = {}) override;
    bool AskYesNo(const QString& text, const QString& caption = {}) override;
    YesNoCancel AskYesNoCancel(const QString& text, const QString& caption = {}) override;
    QString OpenFile(const FileDialogRequest& request) override;
    QString SaveFile(const FileDialogRequest& request) override;
    void ShowNotice(const QString& text, const QString& caption = {}) override;
    void WithdrawNotice(const QString& text) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Waiting {
        QString text;
        QString caption;
        bool notice = false;
        bool operator==(const Waiting&) const = default;
    };

    void Wait(Waiting message);
    void ShowWaiting();

    Prompts& m_prompts;
    QWidget& m_window;
    std::vector<Waiting> m_waiting;
};
