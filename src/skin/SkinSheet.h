// A full-window state image held off screen, from which image buttons copy the piece under them.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class SkinSheet {
public:
    SkinSheet() = default;

    const QPixmap& Pixmap() const { return m_pixmap; }
    bool IsNull() const { return m_pixmap.isNull(); }

private:
    friend SkinSheet MakeSkinSheet(const QImage& image, QSize clientSize);
    QPixmap m_pixmap;
};

// The sheet is the owner's client size plus 100 pixels each way, with the image copied unscaled at the
// origin; what the image does not cover (or all of it, for an image that failed to load) stays black.
SkinSheet MakeSkinSheet(const QImage& image, QSize clientSize);

// Loads exeDir + relativeName; a missing or unreadable file gives a null image, which makes a blank sheet.
QImage LoadImageFile(const QString& exeDir, const QString& relativeName);
