// Skin pictures are read only from regular files: a FIFO named as one would hold the window's thread in
// its opening, so it reads as no picture at once, while a real picture still reads.
#include "FifoGuard.h"

#include "skin/SkinImages.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(SkinImages, AFifoNamedAsAPictureIsNoPictureAndIsNotWaitedOn)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("picture.bmp"));
    const QString fifo = dir.filePath(QStringLiteral("fifo.bmp"));
    QImage written(3, 2, QImage::Format_RGB32);
    written.fill(Qt::red);
    ASSERT_TRUE(written.save(picture));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    EXPECT_EQ(LoadSkinImage(picture).size(), QSize(3, 2));
    EXPECT_EQ(LoadSkinPixmap(picture).size(), QSize(3, 2));
    EXPECT_EQ(SkinImageSize(picture), QSize(3, 2));

    QImage image;
    QPixmap pixmap;
    QSize size;
    EXPECT_TRUE(ReturnsWithoutWaitingOn(fifo, [&] { image = LoadSkinImage(fifo); }));
    EXPECT_TRUE(ReturnsWithoutWaitingOn(fifo, [&] { pixmap = LoadSkinPixmap(fifo); }));
    EXPECT_TRUE(ReturnsWithoutWaitingOn(fifo, [&] { size = SkinImageSize(fifo); }));
    EXPECT_TRUE(image.isNull());
    EXPECT_TRUE(pixmap.isNull());
    EXPECT_FALSE(size.isValid());
}

}  // namespace
