#include "SkinImages.h"

#include "platform/FileAccess.h"

#include <QFile>
#include <QImageReader>

#include <atomic>

namespace {

std::atomic<int> g_decoded{0};

// A skin folder is anyone's to put together: a FIFO or device node named as a picture would hold the
// window's thread in its opening. Anything but a regular file is no picture.
QImage ReadRegularImage(const QString& path)
{
    QFile file;
    if (OpenRegularFile(path, file) != FileAccess::Ok)
        return {};
    return QImageReader(&file).read();
}

}  // namespace

QImage LoadSkinImage(const QString& path)
{
    ++g_decoded;
    return ReadRegularImage(path);
}

QPixmap LoadSkinPixmap(const QString& path)
{
    ++g_decoded;
    return QPixmap::fromImage(ReadRegularImage(path));
}

QSize SkinImageSize(const QString& path)
{
    QFile file;
    if (OpenRegularFile(path, file) != FileAccess::Ok)
        return {};
    return QImageReader(&file).size();
}

int SkinImagesDecoded()
{
    return g_decoded.load();
}
