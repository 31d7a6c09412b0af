/*
 * Reads a control's rectangle from a skin's layout file as "x,y,w,h". LayoutValue looks the key up
 * in a per-path cache of parsed documents. One mutex guards that cache, and an entry is parsed
 * again when the file's stat stamp changes. ParseLayoutRect then reads up to four signed 32-bit
 * numbers from the value.
 */
#include "storage/LayoutRect.h"

#include "storage/IniFile.h"

#include <QFile>

#include <sys/stat.h>

#include <array>
#include <limits>
#include <map>
#include <mutex>
#include <optional>

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// One "%d" field at text[i...]; advances i past it.
std::optional<qint32> ReadNumber(QStringView text, qsizetype& i)
{
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i >= text.size() || !IsAsciiDigit(text[i]))
        return std::nullopt;
    qint64 value = 0;
    // The limit is one past the largest qint32, so "-2147483648" is accepted while "2147483648" is
    // refused once the sign is applied.
    constexpr qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > limit)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

// A window places a hundred and more controls from one layout file: the file is parsed once, and again
// when it was replaced or written (another inode, size or time stamp). Layout files belong to the
// installed skin; a rewrite in place to the same size within one tick of the file system's clock would
// not be seen.
struct LayoutFileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const LayoutFileStamp& other) const
    {
        const auto same = [](const timespec& a, const timespec& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
               same(modified, other.modified) && same(changed, other.changed);
    }
};

LayoutFileStamp StampOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

struct ParsedLayoutFile {
    LayoutFileStamp stamp;
    bool loaded = false;
    IniDocument document;
};

std::optional<QString> LayoutValue(const QString& iniPath, QStringView section, QStringView key)
{
    static std::mutex mutex;
    static std::map<QString, ParsedLayoutFile> parsedFiles;
    // The stat runs before the lock is taken, so only the map lookup and a reload are serialised.
    const LayoutFileStamp stamp = StampOf(iniPath);
    const std::lock_guard lock(mutex);
    const auto found = parsedFiles.find(iniPath);
    ParsedLayoutFile* file = found != parsedFiles.end() ? &found->second : nullptr;
    // A changed stamp, including a file that appeared or vanished, discards the old parse and
    // reads the file again.
    if (file == nullptr || !(file->stamp == stamp)) {
        file = &parsedFiles[iniPath];
        *file = ParsedLayoutFile{stamp, false, {}};
        file->loaded = stamp.exists && LoadIniDocument(iniPath, file->document) == IniLoad::Loaded;
    }
    // The value is copied out while the lock is held, so a later reload cannot change it.
    return file->loaded ? file->document.Value(section, key) : std::nullopt;
}

}  // namespace

LayoutRect ParseLayoutRect(QStringView text)
{
    LayoutRect rect;
    const std::array<qint32*, 4> fields = {&rect.x, &rect.y, &rect.w, &rect.h};
    qsizetype i = 0;
    // Fields are filled in order, and reading stops at the first one that is absent or bad; the
    // remaining fields keep LayoutRect's initial values. E.g. "10 ,20" sets only x, because blanks
    // are skipped before a number but not before a comma.
    for (std::size_t field = 0; field < fields.size(); ++field) {
        if (field > 0) {
            if (i >= text.size() || text[i] != u',')
                break;
            ++i;
        }
        const std::optional<qint32> number = ReadNumber(text, i);
        if (!number)
            break;
        *fields[field] = *number;
    }
    return rect;
}

LayoutRect ReadLayoutRect(const QString& iniPath, QStringView section, QStringView key)
{
    // A missing file, section or key falls back to DefaultLayoutValue, which is also cut to
    // MaxLayoutValueChars.
    return ParseLayoutRect(
        CutText(LayoutValue(iniPath, section, key).value_or(DefaultLayoutValue.toString()), MaxLayoutValueChars));
}
