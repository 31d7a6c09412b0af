// The dialogs over the main window: its About box, and the profile manager and key editor the application
// makes. They close when the keyboard goes away and at exit, and a profile switch asks about them first.
#pragma once

#include "app/CAboutDlg.h"

#include <QDialog>
#include <QPointer>

class SecondaryDialogs {
public:
    SecondaryDialogs() = default;
    // Closed at exit, the About box would be deleted by an event loop that no longer runs.
    ~SecondaryDialogs() { delete m_about; }
    SecondaryDialogs(const SecondaryDialogs&) = delete;
    SecondaryDialogs& operator=(const SecondaryDialogs&) = delete;

    // Either may be nullptr.
    void Set(QDialog* profileManager, QDialog* keyEditor);
    // The box deletes itself when closed.
    void AdoptAbout(CAboutDlg* about) { m_about = about; }

    CAboutDlg* About() const { return m_about; }
    QDialog* KeyEditor() const { return m_keyEditor; }
    bool KeyEditorOpen() const { return m_keyEditor != nullptr && m_keyEditor->isVisible(); }

    // Closed, never deleted in place: this runs from whatever event loop the window's thread is in, and a
    // handler further down the stack may still be using a box. The About box, closed, is deleted by the loop.
    void CloseAll();

private:
    QPointer<CAboutDlg> m_about;
    QPointer<QDialog> m_profileManager;
    QPointer<QDialog> m_keyEditor;
};
