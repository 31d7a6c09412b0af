#include "cli/CtlOutput.h"

#include <QStringList>

#include <cstdio>

void PrintOut(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
}

void PrintError(const QString& text)
{
    std::fprintf(stderr, "tesselctl: %s\n", text.toLocal8Bit().constData());
}

void PrintError(const QString& text, const std::string& shown)
{
    const QString messages = QString::fromStdString(shown).split(u'\n', Qt::SkipEmptyParts).join(u' ');
    PrintError(messages.isEmpty() ? text : text + QStringLiteral(" (") + messages + u')');
}
