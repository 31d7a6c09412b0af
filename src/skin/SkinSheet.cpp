#include "SkinSheet.h"

#include <QDir>
#include <QPainter>

SkinSheet MakeSkinSheet(const QImage& image, QSize clientSize)
{
    SkinSheet sheet;
    sheet.m_pixmap = QPixmap(clientSize.width() + 100, clientSize.height() + 100);
    sheet.m_pixmap.fill(Qt::black);
    if (!image.isNull()) {
        QPainter painter(&sheet.m_pixmap);
        painter.drawImage(QPoint(0, 0), image);
    }
    return sheet;
}

QImage LoadImageFile(const QString& exeDir, const QString& relativeName)
{
    return QImage(QDir(exeDir).filePath(relativeName));
}
