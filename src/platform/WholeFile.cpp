#include "platform/WholeFile.h"

#include "platform/FileAccess.h"

#include <QFileInfo>
#include <QSaveFile>

bool WriteWholeFile(const QString& path, QByteArrayView bytes, NewFileReaders readers)
{
    // The temporary file would be renamed over whatever the name stands for.
    const FileAccess target = CheckFileTarget(path);
    if (target == FileAccess::NotRegular)
        return false;
    const bool privateNewFile = readers == NewFileReaders::UserAlone && !QFileInfo::exists(path);
    // Unbuffered, so that a failed write (disk full, a file size limit) is seen by write(): a failure while
    // a buffer is flushed inside commit() is not reported by it, and the short file would replace the
    // good one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // Set on the temporary file before a byte is in it, so the content is never open to others.
    if (privateNewFile && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            file.cancelWriting();
            return false;
        }
        done += written;
    }
    return file.commit();
}
