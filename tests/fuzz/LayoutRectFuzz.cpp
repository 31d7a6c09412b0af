// Layout records come from skin files anyone can edit. Whatever the text, reading it must stay inside it,
// and the numbers must be the ones "%d,%d,%d,%d" reads: an ASCII record reads as the C library's strtoll
// reads its fields, within the 32-bit range. For any text, the record read writes out as one that reads back
// the same, and a record cut before its n-th comma keeps its first n numbers and the default for the rest.
#include "storage/LayoutRect.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::array<qint32*, 4> Fields(LayoutRect& rect)
{
    return {&rect.x, &rect.y, &rect.w, &rect.h};
}

LayoutRect ReadWithStrtoll(const std::string& text)
{
    LayoutRect rect;
    const char* at = text.c_str();
    for (qint32* field : Fields(rect)) {
        if (field != &rect.x) {
            if (*at != ',')
                break;
            ++at;
        }
        char* end = nullptr;
        errno = 0;
        const long long number = std::strtoll(at, &end, 10);
        if (end == at || errno == ERANGE || number < std::numeric_limits<qint32>::min()
            || number > std::numeric_limits<qint32>::max())
            break;
        *field = static_cast<qint32>(number);
        at = end;
    }
    return rect;
}

QString Written(const LayoutRect& rect)
{
    return QStringLiteral("%1,%2,%3,%4").arg(rect.x).arg(rect.y).arg(rect.w).arg(rect.h);
}

LayoutRect WithDefaultsFrom(LayoutRect rect, std::size_t first)
{
    const std::array<qint32*, 4> fields = Fields(rect);
    for (std::size_t i = first; i < fields.size(); ++i)
        *fields[i] = 1;
    return rect;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const QString text = QString::fromUtf8(bytes);
    const LayoutRect rect = ParseLayoutRect(text);

    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        Require(rect == ReadWithStrtoll(bytes));
    Require(ParseLayoutRect(Written(rect)) == rect);

    qsizetype comma = -1;
    for (std::size_t field = 1; field < 4; ++field) {
        comma = text.indexOf(u',', comma + 1);
        if (comma < 0)
            break;
        Require(ParseLayoutRect(QStringView(text).left(comma)) == WithDefaultsFrom(rect, field));
    }
    return 0;
}
