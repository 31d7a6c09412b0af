/*
 * Passes every prompt on to a StderrPrompts, except a Message whose text is the import's own
 * failure text, which is dropped.
 */
#include "cli/CtlImportPrompts.h"

#include "storage/Localisation.h"

void CtlImportPrompts::Message(const QString& text, const QString& caption)
{
    // Only a message whose whole text equals what LoadText returns is dropped. Any other message
    // is passed on, whatever its caption.
    if (text != LoadText(u"MAIN_PROMPT_INPORT"))
        m_stderr.Message(text, caption);
}

bool CtlImportPrompts::AskYesNo(const QString& text, const QString& caption)
{
    return m_stderr.AskYesNo(text, caption);
}

QString CtlImportPrompts::OpenFile(const FileDialogRequest& request)
{
    return m_stderr.OpenFile(request);
}

QString CtlImportPrompts::SaveFile(const FileDialogRequest& request)
{
    return m_stderr.SaveFile(request);
}
