/*
 * Renders each entry of the bitmap description into a BMP file. The entry's "kind" picks one
 * drawing function from the anonymous namespace. That function paints on a canvas of the entry's
 * "size", already filled with the card colour, and reads its own options, such as "on", "glyph" or
 * "colour", from the same entry object. Box and Chevron supply the shared rounded frame and arrow
 * stroke. Each canvas is painted inside a lambda handed to RenderChecked together with the fault
 * list.
 */
#include "PanelBitmaps.h"

#include "Contrast.h"
#include "LookPainter.h"
#include "SkinText.h"
#include "Theme.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>
#include <stdexcept>

namespace {

// Reads a colour given as a JSON array of red, green and blue, in that order.
QColor ColourOf(const QJsonValue& value)
{
    const QJsonArray a = value.toArray();
    return QColor(a[0].toInt(), a[1].toInt(), a[2].toInt());
}

// The half-pixel inset puts the one-pixel edge on pixel centres, inside r: r = (0, 0, 40, 20) is
// stroked from (0.5, 0.5) to (39.5, 19.5).
void Box(QPainter& p, const QRectF& r, const QColor& fill, const QColor& edge, qreal radius = 5)
{
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void Chevron(QPainter& p, QPointF m, qreal dx, qreal dy, const QColor& c)
{
    // dx, dy point where the chevron points; its arms open the other way.
    p.setPen(QPen(c, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The tip sits 4 units past m, and each arm ends 6 units back and 5 to the side. For m = (20,
    // 20) pointing right, the tip is (24, 20) and the arms end at (18, 25) and (18, 15).
    const QPointF tip = m + QPointF(dx, dy) * 4;
    // Swapping the components gives the perpendicular only for axis directions, which are the only
    // ones this file passes.
    const QPointF side(dy, dx);
    p.drawPolyline(QPolygonF{tip - QPointF(dx, dy) * 6 + side * 5, tip, tip - QPointF(dx, dy) * 6 - side * 5});
}

void Switch(QPainter& p, const QRect& r, const QJsonObject& o)
{
    const bool on = o["on"].toBool();
    const QRectF track = QRectF(r).adjusted(2, 4, -2, -4);
    Box(p, track, on ? Theme::kAccentDeep : QColor(0x2a, 0x2d, 0x33), on ? Theme::kAccent : Theme::kCapEdge,
        track.height() / 2);
    // The knob diameter is the track height less 4. A 60 × 24 picture has track (2, 4, 56, 16) and
    // a 12-wide knob that starts at 58 − 12 − 2 = 44 when on.
    const qreal d = track.height() - 4;
    const QRectF knob(on ? track.right() - d - 2 : track.left() + 2, track.top() + 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? QColor(Qt::white) : Theme::kLegendDim);
    p.drawEllipse(knob);
    p.setFont(SkinFont(9, true));
    p.setPen(on ? QColor(Qt::white) : Theme::kLegendDim);
    // The word goes on the side the knob leaves free; when on, that is x 8 to 42 in the example
    // above.
    const QRectF label = on ? track.adjusted(6, 0, -d - 4, 0) : track.adjusted(d + 4, 0, -6, 0);
    DrawSkinText(p, label, Qt::AlignCenter, on ? "ON" : "OFF");
}

void Direction(QPainter& p, const QRect& r, const QJsonObject& o)
{
    const bool pressed = o["pressed"].toBool();
    Box(p, r, pressed ? Theme::kAccentDeep : QColor(0x25, 0x29, 0x30), pressed ? Theme::kAccent : Theme::kCapEdge);
    const QColor c = pressed ? QColor(Qt::white) : Theme::kLegendDim.lighter(120);
    const QPointF m = QRectF(r).center();
    const QString glyph = o["glyph"].toString();
    // The map lives only within this call, so its lambdas may capture by reference. "spread" sets
    // two chevrons 7 units either side of centre pointing outward, and "gather" sets them 9 units
    // out pointing inward.
    const std::map<QString, std::function<void()>> glyphs{
        {"left", [&] { Chevron(p, m, -1, 0, c); }},
        {"right", [&] { Chevron(p, m, 1, 0, c); }},
        {"up", [&] { Chevron(p, m, 0, -1, c); }},
        {"down", [&] { Chevron(p, m, 0, 1, c); }},
        {"spread",
         [&] {
             Chevron(p, m + QPointF(-7, 0), -1, 0, c);
             Chevron(p, m + QPointF(7, 0), 1, 0, c);
         }},
        {"gather",
         [&] {
             Chevron(p, m + QPointF(-9, 0), 1, 0, c);
             Chevron(p, m + QPointF(9, 0), -1, 0, c);
         }},
    };
    // An unknown glyph throws rather than leaving the button empty.
    const auto it = glyphs.find(glyph);
    if (it == glyphs.end())
        throw std::runtime_error(("unknown direction glyph " + glyph).toStdString());
    it->second();
}

void Swatch(QPainter& p, const QRect& r, const QJsonObject& o)
{
    const bool chosen = o["chosen"].toBool();
    p.fillRect(r, Theme::kCard);
    const QRectF inner = QRectF(r).adjusted(4, 4, -4, -4);
    if (chosen) {
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 6, 6);
    }
    // The fill, 4 units in, is painted after a chosen swatch's white ring 1 unit in, so the ring
    // shows around it and the tick lands on top.
    p.setPen(Qt::NoPen);
    p.setBrush(ColourOf(o["colour"]));
    p.drawRoundedRect(inner, 4, 4);
    if (chosen) {
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF m = inner.center();
        p.drawPolyline(QPolygonF{m + QPointF(-5, 0), m + QPointF(-1.5, 4), m + QPointF(5, -4)});
    }
}

void Multicolour(QPainter& p, const QRect& r, const QJsonObject& o)
{
    const bool on = o["on"].toBool();
    Box(p, r, on ? QColor(0x22, 0x26, 0x2d) : QColor(0x1c, 0x1f, 0x24), on ? Theme::kAccent : Theme::kCapEdge);
    const QRectF bar = QRectF(r).adjusted(7, 8, -7, -8);
    if (on) {
        QLinearGradient g(bar.topLeft(), bar.topRight());
        const QColor hues[] = {Qt::red, QColor(255, 160, 0), Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta};
        // Stops at i / 6 spread the seven hues evenly: red at 0, green (i = 3) at 0.5 and magenta
        // at 1.
        for (int i = 0; i < 7; ++i)
            g.setColorAt(i / 6.0, hues[i]);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
    } else {
        p.setPen(QPen(Theme::kLegendDim, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
    }
    p.drawRoundedRect(bar, 3, 3);
}

void Tool(QPainter& p, const QRect& r, const QJsonObject& o)
{
    const bool chosen = o["chosen"].toBool();
    Box(p, r, chosen ? Theme::kAccentDeep : QColor(0x25, 0x29, 0x30), chosen ? Theme::kAccent : Theme::kCapEdge);
    const QColor c = chosen ? QColor(Qt::white) : Theme::kLegendDim.lighter(120);
    const QPointF m = QRectF(r).center();
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Any glyph other than "brush" draws the bucket.
    if (o["glyph"].toString() == "brush") {
        // A brush: paints single keys in the chosen colour.
        p.drawLine(m + QPointF(6, -8), m + QPointF(-2, 2));
        p.setBrush(c);
        QPainterPath tip;
        tip.moveTo(m + QPointF(-2, 1));
        tip.quadTo(m + QPointF(-8, 2), m + QPointF(-8, 8));
        tip.quadTo(m + QPointF(-2, 8), m + QPointF(0, 3));
        tip.closeSubpath();
        p.drawPath(tip);
    } else {
        // A bucket: gives keys back the base colour.
        p.setBrush(Qt::NoBrush);
        QPolygonF bucket{m + QPointF(-7, -5), m + QPointF(-5, 8), m + QPointF(5, 8), m + QPointF(7, -5)};
        p.drawPolygon(bucket);
        // Angles are in sixteenths of a degree, so 0 to 180 × 16 is the upper half of the ellipse,
        // the handle above the rim.
        p.drawArc(QRectF(m.x() - 7, m.y() - 11, 14, 12), 0, 180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(chosen ? Theme::kChecked : Theme::kLegendDim);
        p.drawEllipse(m + QPointF(10, 6), 2.5, 3.5);
    }
}

void Busy(QPainter& p, const QRect& r, const QJsonObject& o)
{
    const int frame = o["frame"].toInt();
    // frames is at least 1, so the division below is never by zero.
    const int frames = qMax(1, o["frames"].toInt());
    p.fillRect(r, Theme::kCard);
    Box(p, r, Theme::kChannel, Theme::kCardEdge, r.height() / 2.0);
    const int segments = 10;
    const qreal w = (r.width() - 6) / qreal(segments);
    for (int i = 0; i < segments; ++i) {
        // A bright head runs along the bar with a fading tail behind it.
        const int age = ((frame * segments / frames) - i + segments) % segments;
        const int alpha = age < 4 ? 255 - age * 60 : 30;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(Theme::kAccent.red(), Theme::kAccent.green(), Theme::kAccent.blue(), alpha));
        p.drawRoundedRect(QRectF(r.left() + 3 + i * w + 1, r.top() + 3, w - 2, r.height() - 6), 2, 2);
    }
}

void Slider(QPainter& p, const QRect& r, const QJsonObject& o)
{
    const int position = o["position"].toInt();
    const int positions = qMax(2, o["positions"].toInt());
    const QColor c = ColourOf(o["colour"]);
    p.fillRect(r, Theme::kCard);
    const qreal margin = 9;
    // With at least two positions, the step divides by at least 1. A 118-wide picture with 6
    // positions has step (118 − 18) / 5 = 20, so position 2 puts the knob at left + 49.
    const qreal step = (r.width() - 2 * margin) / (positions - 1);
    const qreal y = r.center().y() + 0.5;
    const qreal knobX = r.left() + margin + position * step;
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::kChannel);
    p.drawRoundedRect(QRectF(r.left() + margin, y - 3, r.width() - 2 * margin, 6), 3, 3);
    p.setBrush(c.darker(130));
    p.drawRoundedRect(QRectF(r.left() + margin, y - 3, knobX - r.left() - margin, 6), 3, 3);
    for (int i = 0; i < positions; ++i) {
        p.setBrush(i <= position ? c : Theme::kCapEdge);
        p.drawEllipse(QPointF(r.left() + margin + i * step, y), 2, 2);
    }
    p.setPen(QPen(c, 2));
    p.setBrush(Theme::kCap);
    p.drawEllipse(QPointF(knobX, y), 8, 8);
    p.setFont(SkinFont(9, true));
    p.setPen(Qt::white);
    DrawSkinText(p, QRectF(knobX - 8, y - 8, 16, 16), Qt::AlignCenter, QString::number(position));
}

void Preset(QPainter& p, const QRect& r, const QJsonObject& o)
{
    p.fillRect(r, Theme::kCard);
    Box(p, QRectF(r).adjusted(1, 1, -1, -1), ColourOf(o["colour"]), Theme::kCapEdge, 4);
}

}  // namespace

void WritePanelBitmaps(const QString& descriptionPath, const QDir& out, QStringList& faults)
{
    QFile file(descriptionPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error((descriptionPath + ": cannot be read").toStdString());
    const QJsonArray bitmaps = QJsonDocument::fromJson(file.readAll()).object()["bitmaps"].toArray();
    using Drawer = void (*)(QPainter&, const QRect&, const QJsonObject&);
    const std::map<QString, Drawer> kinds{{"switch", Switch},           {"direction", Direction}, {"swatch", Swatch},
                                          {"multicolour", Multicolour}, {"tool", Tool},           {"busy", Busy},
                                          {"slider", Slider},           {"preset", Preset}};
    for (const QJsonValue& value : bitmaps) {
        const QJsonObject o = value.toObject();
        const QString name = o["file"].toString();
        const auto kind = kinds.find(o["kind"].toString());
        const QJsonArray size = o["size"].toArray();
        // An unknown kind, a size without exactly two numbers or an empty file name stops the
        // whole run.
        if (kind == kinds.end() || size.size() != 2 || name.isEmpty())
            throw std::runtime_error((descriptionPath + ": bad bitmap entry " + name).toStdString());
        const QImage image = RenderChecked(
            name,
            [&] {
                QImage canvas(size[0].toInt(), size[1].toInt(), QImage::Format_ARGB32_Premultiplied);
                canvas.fill(Theme::kCard);
                {
                    QPainter p(&canvas);
                    p.setRenderHint(QPainter::Antialiasing);
                    kind->second(p, canvas.rect(), o);
                }
                return canvas;
            },
            {}, faults);
        const QString path = out.filePath(name);
        // The image is saved as RGB32, so the BMP carries no alpha.
        if (!image.convertToFormat(QImage::Format_RGB32).save(path, "BMP"))
            throw std::runtime_error(("cannot write " + path).toStdString());
    }
}
