/*
 * Answers prompts without a user. Each prompt becomes one flushed line on the given stream,
 * questions get the fixed answer set at construction, and file dialogs return an empty path.
 */
#include "platform/StderrPrompts.h"

StderrPrompts::StderrPrompts(bool answerYes, std::ostream& out) : m_answerYes(answerYes), m_out(out)
{
}

void StderrPrompts::Line(const QString& caption, const QString& text)
{
    // An empty caption gives the bare text; otherwise the line reads "caption: text".
    const QString line = caption.isEmpty() ? text : caption + QStringLiteral(": ") + text;
    m_out << line.toStdString() << '\n';
    m_out.flush();
}

void StderrPrompts::Message(const QString& text, const QString& caption)
{
    Line(caption, text);
}

bool StderrPrompts::AskYesNo(const QString& text, const QString& caption)
{
    Line(caption, text + (m_answerYes ? QStringLiteral(" [answered yes]") : QStringLiteral(" [answered no]")));
    return m_answerYes;
}

YesNoCancel StderrPrompts::AskYesNoCancel(const QString& text, const QString& caption)
{
    // Cancel is never returned; the fixed yes or no answer decides.
    return AskYesNo(text, caption) ? YesNoCancel::Yes : YesNoCancel::No;
}

QString StderrPrompts::OpenFile(const FileDialogRequest& request)
{
    Line(request.title, QStringLiteral("no file chosen (file dialogs need the window)"));
    return {};
}

QString StderrPrompts::SaveFile(const FileDialogRequest& request)
{
    Line(request.title, QStringLiteral("no file chosen (file dialogs need the window)"));
    return {};
}
