#include "SkinSheet.h"

#include "SkinImages.h"

#include <QDir>
#include <QPainter>

SkinSheet MakeSkinSheet(const QImage& image, QSize clientSize)
{
    SkinSheet sheet;
    sheet.m_size = clientSize + QSize(100, 100);
    if (image.isNull())
        return sheet;
    const QRect kept = image.rect().intersected(QRect(QPoint(0, 0), sheet.m_size));
    if (!image.hasAlphaChannel() && kept == image.rect()) {
        // The skin's JPEG pictures: a plain conversion, the quickest part of the window's first show.
        sheet.m_picture = image.convertToFormat(QImage::Format_RGB888);
        return sheet;
    }
    // Composed over black as the sheet's margin is, so that a picture with transparency looks the same.
    sheet.m_picture = QImage(kept.size(), QImage::Format_RGB888);
    sheet.m_picture.fill(Qt::black);
    QPainter(&sheet.m_picture).drawImage(QPoint(0, 0), image, kept);
    return sheet;
}

void SkinSheet::Draw(QPainter& painter, QPoint target, const QRect& source) const
{
    const QRect inside = source.intersected(QRect(QPoint(0, 0), m_size));
    if (inside.isEmpty())
        return;
    const QPoint shift = target - source.topLeft();
    const QRect picture = inside.intersected(m_picture.rect());
    if (picture != inside)
        painter.fillRect(inside.translated(shift), Qt::black);
    if (!picture.isEmpty())
        painter.drawImage(picture.topLeft() + shift, m_picture, picture);
}

QImage LoadImageFile(const QString& exeDir, const QString& relativeName)
{
    return LoadSkinImage(QDir(exeDir).filePath(relativeName));
}
