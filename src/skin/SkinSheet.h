// A full-window state image held off screen, from which image buttons copy the piece under them.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

class SkinSheet {
public:
    SkinSheet() = default;

    bool IsNull() const { return m_size.isEmpty(); }
    // Paints the sheet's `source` rectangle with its top-left at `target`; what of it lies outside the
    // sheet is left unpainted.
    void Draw(QPainter& painter, QPoint target, const QRect& source) const;

private:
    friend SkinSheet MakeSkinSheet(const QImage& image, QSize clientSize);
    QSize m_size;
    // Only the picture's own pixels, at three bytes each: the black margin is drawn, not held. The main
    // window keeps seven full-window sheets, so this is most of what it costs while shown.
    QImage m_picture;
};

// The sheet is the owner's client size plus 100 pixels each way, with the image copied unscaled at the
// origin; what the image does not cover (or all of it, for an image that failed to load) stays black.
SkinSheet MakeSkinSheet(const QImage& image, QSize clientSize);

// Loads exeDir + relativeName; a missing or unreadable file gives a null image, which makes a blank sheet.
QImage LoadImageFile(const QString& exeDir, const QString& relativeName);

// The five looks of an image button, as CPngButton::SetImages takes them.
struct SheetSet {
    const SkinSheet* normal;
    const SkinSheet* hover;
    const SkinSheet* pressed;
    const SkinSheet* disabled;
    const SkinSheet* checked;

    // A button that looks the same in every state.
    static SheetSet AllOf(const SkinSheet& sheet) { return {&sheet, &sheet, &sheet, &sheet, &sheet}; }
};
