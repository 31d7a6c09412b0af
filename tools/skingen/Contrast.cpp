#include "Contrast.h"

#include "skin/TextContrast.h"

#include <QPainter>

#include <optional>

namespace {

// The pixels a text covers within `area` of the picture: its glyphs drawn alone, in the same place, font
// and transformation.
QImage Coverage(const QRect& area, const PlacedText& text)
{
    QImage coverage(area.size(), QImage::Format_Alpha8);
    coverage.fill(0);
    QPainter p(&coverage);
    p.translate(-area.topLeft());
    p.setTransform(text.transform, true);
    if (text.text.isEmpty()) {
        p.fillRect(text.rect, Qt::black);
    } else {
        p.setFont(text.font);
        p.setPen(Qt::black);
        p.drawText(text.rect, text.flags, text.text);
    }
    p.end();
    return coverage;
}

// Glyphs may reach a little beyond the rectangle they are laid out in.
constexpr int kOverhang = 6;
constexpr int kMostlyCovered = 128;

struct ContrastShortfall {
    QColor text;
    QColor background;  // the pixel beneath the text that contrasts least with it
    double ratio = 0;
    double required = 0;
};

// Measured against every pixel of `plate` (the picture without its texts) that the text covers, or the
// whole rectangle for a text the program writes; nothing when every one of them reads.

std::optional<ContrastShortfall> CheckContrast(const QImage& plate, const PlacedText& text)
{
    const QImage under = plate.format() == QImage::Format_RGB32 ? plate : plate.convertToFormat(QImage::Format_RGB32);
    const QRect area =
        text.transform.mapRect(text.rect).toAlignedRect().adjusted(-kOverhang, -kOverhang, kOverhang, kOverhang) &
        under.rect();
    if (area.isEmpty())
        return std::nullopt;
    const QImage coverage = Coverage(area, text);
    ContrastShortfall worst{text.colour, QColor(), 1e9, TextContrast::Required(text.font)};
    for (int y = 0; y < area.height(); ++y) {
        const uchar* covered = coverage.constScanLine(y);
        const auto* pixels = reinterpret_cast<const QRgb*>(under.constScanLine(area.top() + y)) + area.left();
        for (int x = 0; x < area.width(); ++x) {
            if (covered[x] < kMostlyCovered)
                continue;
            const QColor background = QColor::fromRgb(pixels[x]);
            const double ratio = TextContrast::Ratio(text.colour, background);
            if (ratio < worst.ratio) {
                worst.ratio = ratio;
                worst.background = background;
            }
        }
    }
    if (!worst.background.isValid() || worst.ratio >= worst.required)
        return std::nullopt;
    return worst;
}

// One line naming the pair: "what: text #rrggbb on #rrggbb is 2.1:1, needs 4.5:1".
QString DescribeShortfall(const QString& what, const ContrastShortfall& shortfall)
{
    return QStringLiteral("%1: text %2 on %3 is %4:1, needs %5:1")
        .arg(what, shortfall.text.name(), shortfall.background.name())
        .arg(shortfall.ratio, 0, 'f', 2)
        .arg(shortfall.required, 0, 'f', 1);
}

}  // namespace

QImage RenderChecked(const QString& picture, const std::function<QImage()>& render,
                     const QList<PlacedText>& programTexts, QStringList& faults)
{
    QList<PlacedText> texts;
    QImage drawn;
    {
        TextLog log(TextLog::Texts::Drawn);
        drawn = render();
        texts = log.Placed();
    }
    QImage plate;
    {
        TextLog log(TextLog::Texts::LeftOut);
        plate = render().convertToFormat(QImage::Format_RGB32);
    }
    texts += programTexts;
    for (const PlacedText& text : texts) {
        if (const auto shortfall = CheckContrast(plate, text)) {
            const QString what = text.text.isEmpty() ? text.owner : QStringLiteral("\"%1\"").arg(text.text);
            faults.append(DescribeShortfall(picture + QStringLiteral(": ") + what, *shortfall));
        }
    }
    return drawn;
}
