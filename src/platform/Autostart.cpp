/*
 * Reads and writes the user's autostart desktop entry for one program id. Whether the program
 * starts is decided by the user's entry when it exists, otherwise by the first system entry found
 * in the other config folders. Enabling writes a fresh user entry, and disabling removes it. When
 * a system entry would still start the program, disabling writes a hiding user entry in its place.
 * Exec values quote each word by the exec rules and apply the string escapes last.
 */
#include "platform/Autostart.h"

#include "platform/FileAccess.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

constexpr QStringView kGroup = u"[Desktop Entry]";
// An Exec argument holding any of these characters is put in double quotes; an argument without
// them is written bare.
constexpr QStringView kReservedInExec = u" \t\n\"'\\><~|&;$*?#()`";

// The string escapes of the desktop entry format, which every value goes through last.
QString EscapeString(const QString& value)
{
    QString escaped = value;
    // The backslash goes first: done later, it would double the backslashes the other replacements
    // add, turning a newline's "\n" into "\\n".
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'\n', QStringLiteral("\\n"));
    escaped.replace(u'\t', QStringLiteral("\\t"));
    escaped.replace(u'\r', QStringLiteral("\\r"));
    return escaped;
}

QString QuoteArgument(const QString& argument)
{
    QString quoted = argument;
    // A percent sign starts a field code in Exec, so "50%" becomes "50%%".
    quoted.replace(u'%', QStringLiteral("%%"));
    // An empty argument is quoted as "" so that it stays a word of its own.
    const bool plain = !quoted.isEmpty() &&
                       std::none_of(quoted.begin(), quoted.end(), [](QChar c) { return kReservedInExec.contains(c); });
    if (plain)
        return quoted;
    QString inQuotes;
    for (const QChar c : quoted) {
        // Inside double quotes these four characters take a backslash, so a"b becomes "a\"b".
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            inQuotes += u'\\';
        inQuotes += c;
    }
    return u'"' + inQuotes + u'"';
}

// The keys of the [Desktop Entry] group that decide whether an entry starts its program. Other groups
// (actions) may repeat key names, so only the main group is read.
bool EntryStartsProgram(const QString& path)
{
    constexpr qint64 kMostEntryBytes = 64 * 1024;  // an entry is a few lines
    QByteArray bytes;
    // An entry that cannot be read, or is larger than the limit, counts as not starting the
    // program.
    if (ReadSmallFile(path, kMostEntryBytes, bytes) != SmallFile::Ok)
        return false;
    bool inMainGroup = false;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[')) {
            // Any group header after the main one ends the reading of keys until the main group
            // appears again.
            inMainGroup = line == kGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inMainGroup || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == u"Hidden" && value == u"true")
            return false;
        if (key == u"X-GNOME-Autostart-enabled" && value == u"false")
            return false;
    }
    // When neither key turns the entry off, the entry starts its program.
    return true;
}

[[nodiscard]] bool WriteEntry(const QString& path, const QString& text)
{
    // The autostart folder is created when missing; an empty path means there is no writable
    // config location.
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()))
        return false;
    // An entry holds nothing private: it is made as the desktop's own session settings would make it.
    return WriteWholeFile(path, text.toUtf8(), NewFileReaders::AsUmaskAllows);
}

}  // namespace

QString DesktopExecValue(const QString& program, const QStringList& arguments)
{
    QStringList words{QuoteArgument(program)};
    for (const QString& argument : arguments)
        words += QuoteArgument(argument);
    // The string escapes come after the quoting, so the quoted a"b, "a\"b", is written as "a\\"b".
    return EscapeString(words.join(u' '));
}

Autostart::Autostart(QString id) : m_id(std::move(id))
{
}

QString Autostart::FileName() const
{
    return QStringLiteral("autostart/") + m_id + QStringLiteral(".desktop");
}

QString Autostart::UserEntryPath() const
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config.isEmpty() ? QString() : QDir(config).filePath(FileName());
}

QString Autostart::SystemEntryPath() const
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // Only the other folders are searched, so a system entry is never the user's own.
    folders.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(FileName());
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

bool Autostart::IsEnabled() const
{
    const QString user = UserEntryPath();
    // A user entry that exists decides alone, whatever a system entry says.
    if (!user.isEmpty() && QFileInfo::exists(user))
        return EntryStartsProgram(user);
    const QString system = SystemEntryPath();
    return !system.isEmpty() && EntryStartsProgram(system);
}

bool Autostart::Enable(const AutostartEntry& entry) const
{
    QString text = kGroup.toString() + QStringLiteral("\nType=Application\n");
    text += QStringLiteral("Name=") + EscapeString(entry.name) + u'\n';
    text += QStringLiteral("Exec=") + DesktopExecValue(entry.program, entry.arguments) + u'\n';
    // A program removed since is skipped by the session rather than reported as failing to start.
    text += QStringLiteral("TryExec=") + EscapeString(entry.program) + u'\n';
    if (!entry.icon.isEmpty())
        text += QStringLiteral("Icon=") + EscapeString(entry.icon) + u'\n';
    text += QStringLiteral("Terminal=false\n");
    return WriteEntry(UserEntryPath(), text);
}

bool Autostart::Disable() const
{
    const QString user = UserEntryPath();
    if (user.isEmpty())
        return false;
    // A user entry that does not exist is not a failure.
    if (QFileInfo::exists(user) && !QFile::remove(user))
        return false;
    const QString system = SystemEntryPath();
    // With no system entry, or one that already starts nothing, removing the user entry is enough.
    if (system.isEmpty() || !EntryStartsProgram(system))
        return true;
    // A user entry with the same file name overrides the system one, and Hidden=true keeps the
    // program from starting.
    return WriteEntry(user, kGroup.toString() + QStringLiteral("\nType=Application\nHidden=true\n"));
}
