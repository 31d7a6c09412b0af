#include "cli/CtlOutput.h"

#include <QStringList>

#include <cstdio>

void PrintOut(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
}

namespace {

// Arguments are echoed in error lines: a line break, an escape sequence or a change of writing direction
// in one would break the line apart or rewrite what the terminal shows.
bool ShownEscaped(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString Escaped(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (!ShownEscaped(c))
            shown += c;
        else if (c.unicode() <= 0xFF)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    }
    return shown;
}

}  // namespace

void PrintError(const QString& text)
{
    std::fprintf(stderr, "tesselctl: %s\n", Escaped(text).toLocal8Bit().constData());
}

void PrintError(const QString& text, const std::string& shown)
{
    const QString messages = QString::fromStdString(shown).split(u'\n', Qt::SkipEmptyParts).join(u' ');
    PrintError(messages.isEmpty() ? text : text + QStringLiteral(" (") + messages + u')');
}
