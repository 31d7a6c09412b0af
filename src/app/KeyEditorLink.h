// Joins the main window and the key editor: a key click or the Macros button opens the editor for that
// key, the key stands out while it is open, and the editor's apply shows in the key captions and enables
// the window's Apply, which sends the edits to the keyboard through the keyboard worker.
#pragma once

#include <QObject>

class CTesselDlg;
class Tessel_DlgComposite;

class KeyEditorLink final : public QObject {
    Q_OBJECT
public:
    KeyEditorLink(CTesselDlg& window, Tessel_DlgComposite& editor);

    // The editor for the key button or G key; nothing for a control without a key, and nothing while the
    // edit model is about to be replaced or switched to another profile.
    void Open(int controlId);

private:
    CTesselDlg& m_window;
    Tessel_DlgComposite& m_editor;
};
