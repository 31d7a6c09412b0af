#include "SkinImages.h"

#include <QImageReader>

#include <atomic>

namespace {

std::atomic<int> g_decoded{0};

}  // namespace

QImage LoadSkinImage(const QString& path)
{
    ++g_decoded;
    return QImage(path);
}

QPixmap LoadSkinPixmap(const QString& path)
{
    ++g_decoded;
    return QPixmap(path);
}

QSize SkinImageSize(const QString& path)
{
    return QImageReader(path).size();
}

int SkinImagesDecoded()
{
    return g_decoded.load();
}
