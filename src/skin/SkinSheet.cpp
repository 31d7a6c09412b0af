#include "SkinSheet.h"

#include "SkinImages.h"

#include <QDir>
#include <QPainter>

SkinSheet MakeSkinSheet(const QImage& image, QSize clientSize)
{
    SkinSheet sheet;
    sheet.m_size = clientSize + QSize(100, 100);
    if (!image.isNull()) {
        const QRect kept = image.rect().intersected(QRect(QPoint(0, 0), sheet.m_size));
        // Composed over black as the sheet's margin is, so that a picture with transparency looks the same.
        QImage opaque(kept.size(), QImage::Format_RGB888);
        opaque.fill(Qt::black);
        QPainter(&opaque).drawImage(QPoint(0, 0), image, kept);
        sheet.m_picture = std::move(opaque);
    }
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
