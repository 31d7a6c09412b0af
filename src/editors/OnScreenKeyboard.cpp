/*
 * Looks up a fixed list of on-screen keyboard program names on PATH and returns the first path
 * found. The same names, joined, fill messages. Nothing is cached, so each call searches again.
 */
#include "editors/OnScreenKeyboard.h"

#include <QStandardPaths>
#include <QStringList>

#include <array>

namespace {

// Fixed program names only: nothing from outside the program chooses what is started.
constexpr std::array kOnScreenKeyboards = {u"onboard", u"florence", u"matchbox-keyboard",
                                           u"kvkbd",   u"xvkbd",    u"cellwriter"};

}  // namespace

QString FindOnScreenKeyboard()
{
    // The array's order decides which keyboard wins when several are installed.
    for (const char16_t* name : kOnScreenKeyboards) {
        const QString path = QStandardPaths::findExecutable(QString::fromUtf16(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QString KnownOnScreenKeyboards()
{
    QStringList names;
    for (const char16_t* name : kOnScreenKeyboards)
        names << QString::fromUtf16(name);
    return names.join(QStringLiteral(", "));
}
