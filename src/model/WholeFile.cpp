#include "model/WholeFile.h"

#include "storage/FileAccess.h"

#include <QSaveFile>

bool WriteWholeFile(const QString& path, std::span<const uint8_t> bytes)
{
    // The temporary file would be renamed over whatever the name stands for.
    if (CheckFileTarget(path) == FileAccess::NotRegular)
        return false;
    // Unbuffered, so that a failed write (disk full, a file size limit) is seen by write(): a failure while
    // a buffer is flushed inside commit() is not reported by it, and the short file would replace the
    // good one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const char* data = reinterpret_cast<const char*>(bytes.data());
    std::size_t done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(data + done, static_cast<qint64>(bytes.size() - done));
        if (written <= 0) {
            file.cancelWriting();
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return file.commit();
}
