#include "app/KeyEditorLink.h"

#include "app/CTesselDlg.h"
#include "app/KeyPicture.h"
#include "app/ProfilePanel.h"
#include "editors/Tessel_DlgComposite.h"
#include "model/KeyControlTable.h"
#include "skin/CPngButton.h"

KeyEditorLink::KeyEditorLink(CTesselDlg& window, Tessel_DlgComposite& editor) : m_window(window), m_editor(editor)
{
    connect(&window, &CTesselDlg::KeyEditorRequested, this, &KeyEditorLink::Open);
    connect(&editor, &Tessel_DlgComposite::Applied, this, [this] {
        m_window.Picture().RefreshAllCaptions();
        m_window.Profiles().SetPendingChanges(true);
    });
    connect(&editor, &Tessel_DlgComposite::Closed, this,
            [this](int controlId) { m_window.Picture().ShowSelected(controlId, false); });
}

void KeyEditorLink::Open(int controlId)
{
    // The editor copies the model when it opens: a copy of one that a queued read or import is about to
    // replace would be stored over the new one. The busy picture already shows that the keyboard is busy.
    if (!m_window.Profiles().EditModelSettled())
        return;
    KeyPicture& picture = m_window.Picture();
    const std::optional<int> slot = picture.SlotOfControl(controlId);
    CPngButton* button = picture.Button(controlId);
    if (!slot || button == nullptr)
        return;
    Tessel_DlgComposite::Target target;
    target.controlId = controlId;
    target.slot = *slot;
    target.keyRect = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    target.macroEditMode = controlId == kGKeyControlIds.back();
    if (m_editor.OpenFor(target))
        picture.ShowSelected(controlId, true);
}
