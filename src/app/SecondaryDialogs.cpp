/*
 * Records the profile manager and key editor, and closes them with the About box without deleting
 * any; hidden dialogs are left alone.
 */
#include "app/SecondaryDialogs.h"

void SecondaryDialogs::Set(QDialog* profileManager, QDialog* keyEditor)
{
    m_profileManager = profileManager;
    m_keyEditor = keyEditor;
}

void SecondaryDialogs::CloseAll()
{
    if (m_about != nullptr)
        m_about->close();
    for (QDialog* dialog : {m_profileManager.data(), m_keyEditor.data()}) {
        if (dialog != nullptr && dialog->isVisible())
            dialog->reject();
    }
}
