#include "cli/CtlOutput.h"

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
