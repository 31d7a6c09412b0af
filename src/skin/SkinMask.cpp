#include "SkinMask.h"

#include <QList>
#include <QRect>

namespace {

// The maximal horizontal runs of kept pixels in one row, as [start, end) pairs.
QList<QPair<int, int>> RowRuns(const QImage& image, int y)
{
    QList<QPair<int, int>> runs;
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int start = -1;
    for (int x = 0; x <= image.width(); ++x) {
        const bool kept = x < image.width() && (line[x] & 0xFFFFFF) != 0xFFFFFF;
        if (kept && start < 0)
            start = x;
        if (!kept && start >= 0) {
            runs.append({start, x});
            start = -1;
        }
    }
    return runs;
}

}  // namespace

QRegion MaskRegion(const QImage& mask)
{
    const QImage image = mask.convertToFormat(QImage::Format_RGB32);
    // Rows with the same runs are merged into one band, so a rounded rectangle costs a handful of bands.
    QList<QRect> rects;
    QList<QPair<int, int>> previous;
    int bandTop = 0;
    auto closeBand = [&](int bottom) {
        for (const auto& run : previous)
            rects.append(QRect(run.first, bandTop, run.second - run.first, bottom - bandTop));
    };
    for (int y = 0; y < image.height(); ++y) {
        QList<QPair<int, int>> runs = RowRuns(image, y);
        if (y == 0 || runs != previous) {
            closeBand(y);
            previous = std::move(runs);
            bandTop = y;
        }
    }
    closeBand(image.height());
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}
