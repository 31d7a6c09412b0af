// Filling a language text that carries a printf-style placeholder.
//
// Language files come from outside the program, so their texts are never handed to a real printf: only the
// one expected argument is put in, at the first placeholder of its kind, and any other '%' sequence (%n, a
// placeholder of the wrong kind, a second one, a lone '%') stays in the text as written. "%%" becomes "%".
#pragma once

#include <QString>

// Number placeholders: %d %i %u %x %X, with the flags "-+ #0", a width, a precision and a length modifier
// (h hh l ll), e.g. "%04X". %u, %x and %X show a negative 32-bit number as its unsigned 32-bit value.
QString FormatText(const QString& format, qint64 number);

// Text placeholder: %s, with the flag "-", a width and a precision (the most characters shown).
QString FormatText(const QString& format, const QString& text);
