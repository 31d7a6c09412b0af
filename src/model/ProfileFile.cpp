/*
 * Reads, checks and writes profile files on disk. Load opens the path as a regular file, reads the
 * fixed-size key image, checks its header, then reads only as much more as the header's total
 * length names. It decodes into a separate heap image, so a failure or a null target leaves the
 * caller's image untouched. CheckProfileFile, ValidateProfileFile and ReadProfileFile all go
 * through Load and differ only in what they report. WriteProfileFile encodes the image and hands
 * the bytes to WriteWholeFile, and NewProfileFile writes a freshly built image. Running out of
 * memory becomes a return value rather than an exception.
 */
#include "model/ProfileFile.h"

#include "platform/WholeFile.h"
#include "storage/Localisation.h"

#include <QFile>

#include <cstring>
#include <memory>
#include <new>

namespace {

// A profile file is far below this; a larger one is not read into memory.
constexpr qint64 kLargestFile = qint64{1} << 32;

// Reads and decodes the file. `image` may be null when only the verdict matters.
int Load(const QString& path, ProfileImage* image, ProfileCheck& check, FileAccess& access)
{
    // Set first so that every open failure returns with the check still Valid.
    check = ProfileCheck::Valid;
    QFile file;
    access = OpenRegularFile(path, file);
    // A missing file counts as invalid rather than unopenable, so callers get 0 for it, not 254.
    switch (access) {
    case FileAccess::Ok:
        break;
    case FileAccess::Missing:
    case FileAccess::NameTooLong:  // nothing can be found under such a name
        return kProfileFileInvalid;
    case FileAccess::NotRegular:
    case FileAccess::Denied:
    case FileAccess::Failed:
        return kProfileFileCannotOpen;
    }
    const qint64 size = file.size();
    // Checked on the reported size, before anything is allocated or read.
    if (size >= kLargestFile) {
        check = ProfileCheck::TooLarge;
        return kProfileFileInvalid;
    }
    // A file shorter than one key image cannot hold even the header and records, so nothing is
    // read.
    if (size < static_cast<qint64>(kKeyImageSize)) {
        check = ProfileCheck::TooShort;
        return kProfileFileInvalid;
    }
    try {
        // The key image first: its header says how much more to read, never more than the file holds.
        std::vector<uint8_t> bytes(kKeyImageSize);
        // A short read is TooShort even when the size looked large enough, for example if the file
        // shrank after it was opened.
        if (file.read(reinterpret_cast<char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
            check = ProfileCheck::TooShort;
            return kProfileFileInvalid;
        }
        check = CheckProfileHeader(bytes);
        if (check != ProfileCheck::Valid)
            return kProfileFileInvalid;
        KeyImageHeader header;
        std::memcpy(&header, bytes.data(), sizeof(header));
        // CheckProfileHeader has already refused totals below kKeyImageSize, so `rest` below is
        // never negative. Checking `total` against `size` keeps the second read inside the file. A
        // total of exactly 32832 gives a rest of 0 and no second read.
        const qint64 total = header.totalLength;
        if (total > size) {
            check = ProfileCheck::Truncated;
            return kProfileFileInvalid;
        }
        // Growing the vector keeps the key image already read at its front.
        bytes.resize(static_cast<std::size_t>(total));
        const qint64 rest = total - static_cast<qint64>(kKeyImageSize);
        if (rest > 0 && file.read(reinterpret_cast<char*>(bytes.data() + kKeyImageSize), rest) != rest) {
            check = ProfileCheck::Truncated;
            return kProfileFileInvalid;
        }
        // The decode target is separate from `image`, so a decode failure leaves the caller's
        // image as it was.
        auto decoded = std::make_unique<ProfileImage>();
        check = DecodeProfileFile(bytes, *decoded);
        if (check != ProfileCheck::Valid)
            return kProfileFileInvalid;
        if (image != nullptr)
            *image = std::move(*decoded);
    } catch (const std::bad_alloc&) {
        return kProfileFileNoMemory;
    }
    return kProfileFileValid;
}

}  // namespace

int CheckProfileFile(const QString& path, ProfileCheck* check, FileAccess* access)
{
    ProfileCheck verdict;
    FileAccess opened;
    const int result = Load(path, nullptr, verdict, opened);
    if (check != nullptr)
        *check = verdict;
    if (access != nullptr)
        *access = opened;
    return result;
}

int ValidateProfileFile(const QString& path, Prompts& prompts)
{
    ProfileCheck check;
    const int result = CheckProfileFile(path, &check);
    // Only header checks reach the user. TooShort, TooLarge, Truncated, TextOutsidePool and open
    // failures return their result silently.
    if (IsHeaderCheck(check))
        prompts.Message(FormatText(LoadText(u"PROFILE_FORMAT_ERROR"), path));
    return result;
}

int ReadProfileFile(const QString& path, ProfileImage& image)
{
    ProfileCheck check;
    FileAccess access;
    // Cannot-open and no-memory collapse to 0 here, just like an invalid file.
    return Load(path, &image, check, access) == kProfileFileValid ? 1 : 0;
}

int WriteProfileFile(const QString& path, ProfileImage& image)
{
    try {
        std::vector<uint8_t> bytes;
        // Encoding also rewrites the header and text offsets in `image`, which is why it is not
        // const. On failure nothing is written.
        if (!EncodeProfileFile(image, bytes))
            return 0;
        return WriteWholeFile(path, bytes) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int NewProfileFile(const QString& path)
{
    try {
        // On the heap: a whole profile image is large.
        auto image = std::make_unique<ProfileImage>();
        NewProfileImage(*image);
        return WriteProfileFile(path, *image);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}
