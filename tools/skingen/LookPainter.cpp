/*
 * Draws each look a skin element can take, in each of its states, onto a QPainter that the caller
 * has already set up. PaintElement finds the painter for the element's look by name and calls it.
 * Each painter chooses its colours from the state string: key caps and buttons take theirs from a
 * Tone table, and the other painters choose inline. Any state a painter does not name gets its
 * normal look. Legends go through DrawText, which shrinks the font to fit, and every font comes
 * from SkinFont. PaintArrowFrame is also called directly to draw the frames of an arrows image.
 */
#include "LookPainter.h"

#include "SkinText.h"
#include "Theme.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>
#include <stdexcept>

namespace {

// The colours of one face. The gradient runs from top at the upper edge to face at the lower edge,
// edge is the outline stroked at edgeWidth pixels, and text is the legend colour.
struct Tone {
    QColor face;
    QColor top;
    QColor edge;
    QColor text;
    int edgeWidth = 1;
};

// The look of a key cap in each state. Hover and pressed use the cool accent, checked the warm one,
// the switch marks green and flat grey, so no two states can be confused.
Tone KeyTone(const QString& state)
{
    // Any state not named below, "normal" included, falls through to the default cap look at the
    // end.
    if (state == "hover")
        return {Theme::kCap.lighter(125), Theme::kCapTop.lighter(130), Theme::kAccent, QColor(Qt::white), 2};
    if (state == "pressed")
        return {Theme::kAccentDeep, Theme::kAccentDeep.lighter(120), Theme::kAccent, QColor(Qt::white), 2};
    if (state == "checked")
        return {Theme::kCheckedDeep, Theme::kCheckedDeep.lighter(125), Theme::kChecked, Theme::kChecked.lighter(140),
                2};
    if (state == "disabled")
        return {Theme::kDisabled, Theme::kDisabled, Theme::kDisabled.lighter(130), Theme::kDisabledText, 1};
    if (state == "c0")
        return {Theme::kMarkOff.darker(160), Theme::kMarkOff.darker(140), Theme::kMarkOff, Theme::kLegendDim, 1};
    if (state == "c1")
        return {Theme::kMarkOnDeep, Theme::kMarkOnDeep.lighter(130), Theme::kMarkOn, QColor(Qt::white), 2};
    return {Theme::kCap, Theme::kCapTop, Theme::kCapEdge, Theme::kLegend, 1};
}

// accent only changes the look for states that reach the last two returns, normal or unnamed ones;
// the four named states ignore it.
Tone ButtonTone(const QString& state, bool accent)
{
    static const QColor kPressedFace{0x08, 0x40, 0x4d};
    // Faces dark enough for the program's orange hover and pressed captions and its grey disabled ones.
    if (state == "hover")
        return {QColor(0x28, 0x30, 0x39), QColor(0x2f, 0x37, 0x42), Theme::kAccent, QColor(Qt::white), 2};
    if (state == "pressed")
        return {kPressedFace, kPressedFace.lighter(108), Theme::kAccent, QColor(Qt::white), 2};
    if (state == "checked")
        return {Theme::kCheckedDeep, Theme::kCheckedDeep.lighter(120), Theme::kChecked, Theme::kChecked.lighter(140),
                2};
    if (state == "disabled")
        return {Theme::kDisabled, Theme::kDisabled, QColor(0x26, 0x29, 0x2e), Theme::kDisabledText, 1};
    if (accent)
        return {QColor(0x20, 0x2a, 0x30), QColor(0x26, 0x32, 0x3a), Theme::kAccentDeep.lighter(130), Theme::kAccent, 1};
    return {QColor(0x25, 0x29, 0x30), QColor(0x2c, 0x31, 0x39), QColor(0x3a, 0x40, 0x4b), Theme::kLegend, 1};
}

// Legends shrink until they fit their cap rather than spill over its edge.
void DrawText(QPainter& p, const QRect& r, const QString& text, int size, const QColor& colour,
              Qt::Alignment align = Qt::AlignCenter, bool bold = false)
{
    // SkinFont sets a pixel size, so pixelSize() returns a real value here; a font sized in points
    // would report -1, and the loop would then never run.
    QFont font = SkinFont(size, bold);
    // Shrinks one pixel at a time until the advance fits within the width less 2 pixels, and stops
    // at 7 pixels even if it still does not fit. For example, a 30-pixel-wide rect lets the text
    // advance at most 28 pixels.
    while (font.pixelSize() > 7 && QFontMetrics(font).horizontalAdvance(text) > r.width() - 2)
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.setPen(colour);
    DrawSkinText(p, r, int(align) | Qt::TextSingleLine, text);
}

void RoundedBox(QPainter& p, const QRectF& r, qreal radius, const QBrush& fill, const QColor& edge, int edgeWidth)
{
    p.setPen(QPen(edge, edgeWidth));
    p.setBrush(fill);
    // A pen is stroked centred on its path, so insetting by half its width keeps the whole outline
    // inside r. With a 2-pixel edge the box shrinks by 1 on each side.
    const qreal half = edgeWidth / 2.0;
    p.drawRoundedRect(r.adjusted(half, half, -half, -half), radius, radius);
}

void PaintKey(QPainter& p, const SkinElement& e, const QString& state)
{
    const Tone t = KeyTone(state);
    const QRectF outer = e.rect;
    // The outer box is a darker copy of the face, and it shows around the top face inset below.
    RoundedBox(p, outer, 5, t.face.darker(115), t.edge, t.edgeWidth);
    // The top face sits higher up the cap; pressing the key sinks it.
    const qreal sink = state == "pressed" ? 2 : 0;
    // The top face is inset 4 on each side, 3 at the top and 6 at the bottom. Sink moves both
    // edges down by the same amount, so the height stays the same: on a 40x40 cap the top face is
    // 32x31 at (4,3), or at (4,5) when pressed.
    const QRectF top = outer.adjusted(4, 3 + sink, -4, -6 + sink);
    QLinearGradient g(top.topLeft(), top.bottomLeft());
    g.setColorAt(0, t.top);
    g.setColorAt(1, t.face);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(top, 4, 4);

    const QRect legendRect = top.toRect().adjusted(2, 0, -2, 0);
    const QStringList lines = e.label.split('\n');
    // A two-line label splits the legend rect into halves that overlap by 2 pixels in the middle.
    // If the second line has at most 2 characters, the first line is regular 10 px and the second
    // bold 11 px; otherwise the first is bold 11 px and the second regular 9 px.
    if (lines.size() == 2) {
        const int half = legendRect.height() / 2;
        const bool shortSecond = lines[1].size() <= 2;
        DrawText(p, legendRect.adjusted(0, 1, 0, -half + 1), lines[0], shortSecond ? 10 : 11, t.text, Qt::AlignCenter,
                 !shortSecond);
        DrawText(p, legendRect.adjusted(0, half - 1, 0, -1), lines[1], shortSecond ? 11 : 9, t.text, Qt::AlignCenter,
                 shortSecond);
    } else if (!e.label.isEmpty()) {
        // Any other count of lines takes this branch with the whole label. Up to 3 characters draw
        // bold at 13 px, and longer labels draw regular at 10 px.
        const bool shortLegend = e.label.size() <= 3;
        DrawText(p, legendRect, e.label, shortLegend ? 13 : 10, t.text, Qt::AlignCenter, shortLegend);
    }
    // A corner mark makes the checked and switch-mark looks readable even on tiny keys.
    const QRectF dot(outer.right() - 9, outer.top() + 4, 5, 5);
    if (state == "checked" || state == "c1") {
        p.setPen(Qt::NoPen);
        p.setBrush(t.edge);
        p.drawEllipse(dot);
    } else if (state == "c0") {
        p.setPen(QPen(Theme::kLegendDim, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(dot);
    }
}

void PaintButton(QPainter& p, const SkinElement& e, const QString& state)
{
    const Tone t = ButtonTone(state, e.accent);
    QLinearGradient g(e.rect.topLeft(), e.rect.bottomLeft());
    g.setColorAt(0, t.top);
    g.setColorAt(1, t.face);
    RoundedBox(p, e.rect, 6, g, t.edge, t.edgeWidth);
    // The checked bar is 3 pixels tall, inset 5 pixels from both sides, and starts 5 pixels above
    // the bottom edge.
    if (state == "checked") {
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::kChecked);
        p.drawRoundedRect(QRectF(e.rect.left() + 5, e.rect.bottom() - 5, e.rect.width() - 10, 3), 1.5, 1.5);
    }
    // The record mark is a red dot of radius 5 centred 16 pixels in from the left; it turns grey
    // when disabled.
    if (e.glyph == "record") {
        p.setPen(Qt::NoPen);
        p.setBrush(state == "disabled" ? Theme::kDisabledText : QColor(0xe8, 0x3a, 0x3a));
        p.drawEllipse(QPointF(e.rect.left() + 16, e.rect.center().y() + 0.5), 5, 5);
    }
    // Moving the label down and right by one pixel when pressed makes it look pushed in. A
    // textSize that is zero or negative falls back to 11 px.
    const QRect textRect = state == "pressed" ? e.rect.translated(1, 1) : e.rect;
    DrawText(p, textRect, e.label, e.textSize > 0 ? e.textSize : 11, t.text, Qt::AlignCenter, true);
}

void PaintTab(QPainter& p, const SkinElement& e, const QString& state)
{
    // Pressed and checked both draw as the open tab.
    const bool active = state == "pressed" || state == "checked";
    QPainterPath path;
    const QRectF r = QRectF(e.rect).adjusted(0.5, 0.5, -0.5, 0);
    // The path is never closed, so the fill closes it but no outline is stroked along the bottom
    // edge. Each top corner is a quadratic curve that uses the rect's corner as its control point,
    // and it spans 6 pixels.
    path.moveTo(r.bottomLeft());
    path.lineTo(r.left(), r.top() + 6);
    path.quadTo(r.topLeft(), QPointF(r.left() + 6, r.top()));
    path.lineTo(r.right() - 6, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + 6));
    path.lineTo(r.bottomRight());
    QColor fill = active ? Theme::kCard : QColor(0x1f, 0x22, 0x28);
    // Hover and disabled replace the fill afterwards. Neither of them is an active state, so they
    // never clash with the active fill.
    if (state == "hover")
        fill = QColor(0x27, 0x2c, 0x34);
    if (state == "disabled")
        fill = Theme::kDisabled;
    p.setBrush(fill);
    p.setPen(QPen(active ? Theme::kCardEdge : QColor(0x2c, 0x30, 0x38), 1));
    p.drawPath(path);
    if (active || state == "hover") {
        p.setPen(Qt::NoPen);
        p.setBrush(active ? Theme::kAccent : Theme::kAccentDeep.lighter(130));
        p.drawRect(QRectF(r.left() + 6, r.top(), r.width() - 12, 3));
    }
}

// Every drawn glyph is centred on r and stroked with a 2-pixel round-capped pen. Any glyph name
// not listed below is drawn as its own text, bold at 14 px.
void PaintGlyph(QPainter& p, const QRectF& r, const QString& glyph, const QColor& c)
{
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF m = r.center();
    if (glyph == "menu") {
        for (int i = -1; i <= 1; ++i)
            p.drawLine(QPointF(m.x() - 7, m.y() + 5 * i), QPointF(m.x() + 7, m.y() + 5 * i));
    } else if (glyph == "minimize") {
        p.drawLine(QPointF(m.x() - 7, m.y() + 5), QPointF(m.x() + 7, m.y() + 5));
    } else if (glyph == "close" || glyph == "clear") {
        // The close cross reaches 6 pixels from the centre and the clear cross 5; clear also gets
        // a ring of radius 10.
        const qreal s = glyph == "close" ? 6 : 5;
        p.drawLine(QPointF(m.x() - s, m.y() - s), QPointF(m.x() + s, m.y() + s));
        p.drawLine(QPointF(m.x() + s, m.y() - s), QPointF(m.x() - s, m.y() + s));
        if (glyph == "clear")
            p.drawEllipse(m, 10, 10);
    } else if (glyph == "help") {
        DrawText(p, r.toRect(), "?", 16, c, Qt::AlignCenter, true);
    } else if (glyph == "keyboard") {
        // The keyboard outline and the globe below switch to a thinner 1.5-pixel pen.
        p.setPen(QPen(c, 1.5));
        p.drawRoundedRect(QRectF(m.x() - 11, m.y() - 7, 22, 14), 2, 2);
        for (int i = 0; i < 4; ++i) {
            p.drawPoint(QPointF(m.x() - 6 + 4 * i, m.y() - 2));
            p.drawPoint(QPointF(m.x() - 6 + 4 * i, m.y() + 1));
        }
        p.drawLine(QPointF(m.x() - 4, m.y() + 4), QPointF(m.x() + 4, m.y() + 4));
    } else if (glyph == "flip") {
        p.drawLine(QPointF(m.x() - 4, m.y() - 7), QPointF(m.x() - 4, m.y() + 7));
        p.drawLine(QPointF(m.x() - 4, m.y() - 7), QPointF(m.x() - 8, m.y() - 3));
        p.drawLine(QPointF(m.x() + 4, m.y() + 7), QPointF(m.x() + 4, m.y() - 7));
        p.drawLine(QPointF(m.x() + 4, m.y() + 7), QPointF(m.x() + 8, m.y() + 3));
    } else if (glyph == "globe") {
        p.setPen(QPen(c, 1.5));
        p.drawEllipse(m, 7, 7);
        p.drawEllipse(m, 3, 7);
        p.drawLine(QPointF(m.x() - 7, m.y()), QPointF(m.x() + 7, m.y()));
    } else {
        DrawText(p, r.toRect(), glyph, 14, c, Qt::AlignCenter, true);
    }
}

void PaintIcon(QPainter& p, const SkinElement& e, const QString& state)
{
    // In the normal state the fill stays transparent, so only the glyph shows. Close turns red on
    // hover and a deeper red when pressed, while other icons use neutral or accent fills.
    QColor fill = Qt::transparent;
    QColor glyph = Theme::kLegendDim.lighter(130);
    if (state == "hover") {
        fill = e.glyph == "close" ? QColor(0xc8, 0x32, 0x3c) : QColor(0x2c, 0x32, 0x3c);
        glyph = Qt::white;
    } else if (state == "pressed") {
        fill = e.glyph == "close" ? QColor(0x8a, 0x1e, 0x26) : Theme::kAccentDeep;
        glyph = Qt::white;
    } else if (state == "checked") {
        fill = Theme::kCheckedDeep;
        glyph = Theme::kChecked;
    } else if (state == "disabled") {
        glyph = Theme::kDisabledText;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(e.rect).adjusted(1, 1, -1, -1), 5, 5);
    PaintGlyph(p, e.rect, e.glyph, glyph);
}

void PaintLogo(QPainter& p, const SkinElement& e, const QString& state)
{
    QColor mark = Theme::kAccent;
    QColor text = Theme::kLegend;
    // The comma operator sets both colours in one statement.
    if (state == "hover")
        text = Qt::white, mark = Theme::kAccent.lighter(130);
    if (state == "pressed")
        text = Theme::kAccent, mark = Theme::kAccentDeep;
    if (state == "checked")
        text = Theme::kChecked, mark = Theme::kChecked;
    const QRectF r = e.rect;
    // The chevron fills the first 22 pixels of the rect, and the label starts 28 pixels in so it
    // clears the chevron.
    QPainterPath chevron;
    chevron.moveTo(r.left() + 2, r.top() + 4);
    chevron.lineTo(r.left() + 14, r.center().y());
    chevron.lineTo(r.left() + 2, r.bottom() - 4);
    chevron.lineTo(r.left() + 10, r.bottom() - 4);
    chevron.lineTo(r.left() + 22, r.center().y());
    chevron.lineTo(r.left() + 10, r.top() + 4);
    chevron.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    p.drawPath(chevron);
    QFont f = SkinFont(17, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
    p.setFont(f);
    p.setPen(text);
    DrawSkinText(p, r.toRect().adjusted(28, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, e.label);
}

void PaintLed(QPainter& p, const SkinElement& e, const QString& state)
{
    // Hover, pressed and checked all light the LED; every other state shows it dark.
    const bool lit = state == "hover" || state == "pressed" || state == "checked";
    // The lamp is centred 8 pixels below the top. Its label sits in a 14-pixel band starting 16
    // pixels down, which keeps it below the glow of radius 9.
    const QPointF c(e.rect.center().x() + 0.5, e.rect.top() + 8);
    if (lit) {
        QRadialGradient glow(c, 9);
        glow.setColorAt(0, Theme::kAccent);
        glow.setColorAt(1, Qt::transparent);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, 9, 9);
    }
    p.setPen(QPen(lit ? Theme::kAccent.lighter(140) : Theme::kCapEdge, 1));
    p.setBrush(lit ? Theme::kAccent : QColor(0x10, 0x2a, 0x30));
    p.drawEllipse(c, 4, 4);
    DrawText(p, QRect(e.rect.left(), e.rect.top() + 16, e.rect.width(), 14), e.label, 9,
             lit ? Qt::white : Theme::kLegendDim, Qt::AlignCenter, true);
}

void PaintBank(QPainter& p, const SkinElement& e, const QString& state)
{
    // The hover image shows bank B in the checked colour; every other state shows bank A in the
    // accent colour.
    const bool bankB = state == "hover";
    RoundedBox(p, e.rect, 5, Theme::kChannel, bankB ? Theme::kChecked : Theme::kAccentDeep, 1);
    DrawText(p, QRect(e.rect.left(), e.rect.top() + 2, e.rect.width(), 11), "BANK", 8, Theme::kLegendDim);
    DrawText(p, QRect(e.rect.left(), e.rect.top() + 11, e.rect.width(), 28), bankB ? "B" : "A", 20,
             bankB ? Theme::kChecked : Theme::kAccent, Qt::AlignCenter, true);
}

void PaintFlipBackground(QPainter& p, const SkinElement& e)
{
    // The strip reaches 3 pixels above and below subRect and spans the element's full width.
    const QRect strip(e.rect.left(), e.subRect.top() - 3, e.rect.width(), e.subRect.height() + 6);
    RoundedBox(p, strip, 6, Theme::kChannel, QColor(0x2a, 0x2e, 0x36), 1);
    // Returning early when count is zero or negative keeps the pitch below from dividing by zero.
    if (e.count <= 0)
        return;
    // The keys share subRect evenly, with a 1-pixel gap on each side. For example, a width of 200
    // and a count of 8 give a pitch of 25, so key i=3 starts at left+76 and is 23 pixels wide.
    const double pitch = double(e.subRect.width()) / e.count;
    for (int i = 0; i < e.count; ++i) {
        SkinElement key;
        key.rect = QRect(e.subRect.left() + int(i * pitch) + 1, e.subRect.top(), int(pitch) - 2, e.subRect.height());
        key.label = QString("D%1").arg(i + 1);
        // This painter gets no state, so its keys always use the normal cap tone and are labelled
        // D1 to Dn.
        const Tone t = KeyTone("normal");
        RoundedBox(p, key.rect, 4, t.face, t.edge, 1);
        DrawText(p, key.rect, key.label, 10, Theme::kLegend, Qt::AlignCenter, true);
    }
}

void PaintPage(QPainter& p, const SkinElement& e, const QString& page)
{
    RoundedBox(p, e.rect, 6, Theme::kCard, Theme::kCardEdge, 1);
    static const std::map<QString, QString> kWatermark{
        {"key", "SINGLE KEY"}, {"macro", "MACRO"}, {"media", "MULTIMEDIA"}, {"function", "FUNCTION"}};
    // Only the four page names in the table get a watermark; any other page draws just the card.
    const auto it = kWatermark.find(page);
    if (it == kWatermark.end())
        return;
    QFont f = SkinFont(30, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    p.setFont(f);
    // A watermark is decoration, not a text to read: it stays faint and out of the contrast check.
    p.setPen(QColor(0x22, 0x26, 0x2d));
    // The watermark sits in the bottom-right corner, 16 pixels from the right edge and 8 from the
    // bottom.
    p.drawText(e.rect.adjusted(0, 0, -16, -8), Qt::AlignRight | Qt::AlignBottom, it->second);
}

void PaintWell(QPainter& p, const SkinElement& e)
{
    RoundedBox(p, e.rect, 4, Theme::kWell, QColor(0x2a, 0x2e, 0x36), 1);
}

void PaintCard(QPainter& p, const SkinElement& e)
{
    RoundedBox(p, e.rect, 8, Theme::kCard, Theme::kCardEdge, 1);
    QFont f = SkinFont(9, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(f);
    p.setPen(Theme::kLegendDim);
    // The card title is right-aligned 16 pixels in from the right edge, in a 14-pixel band
    // starting 4 pixels below the top.
    DrawSkinText(p, QRect(e.rect.left(), e.rect.top() + 4, e.rect.width() - 16, 14), Qt::AlignRight | Qt::AlignVCenter,
                 e.label);
}

void PaintTitleBar(QPainter& p, const SkinElement& e)
{
    p.fillRect(e.rect, Theme::kTitleBar);
    QLinearGradient line(e.rect.bottomLeft(), e.rect.bottomRight());
    line.setColorAt(0, Theme::kAccent);
    line.setColorAt(0.45, Theme::kAccentDeep);
    line.setColorAt(1, Theme::kTitleBar);
    // A 2-pixel line along the bottom fades from the accent colour to the title bar's own colour,
    // so it vanishes towards the right.
    p.fillRect(QRect(e.rect.left(), e.rect.bottom() - 1, e.rect.width(), 2), line);
}

void PaintBody(QPainter& p, const SkinElement& e)
{
    QLinearGradient g(e.rect.topLeft(), e.rect.bottomLeft());
    g.setColorAt(0, Theme::kBody.lighter(112));
    g.setColorAt(1, Theme::kBody.darker(115));
    // The gradient runs from a lighter shade at the top to a darker one at the bottom, under a
    // 2-pixel edge.
    RoundedBox(p, e.rect, 14, g, Theme::kBodyEdge, 2);
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    // This faint white highlight is inset 14 pixels from each end, the same as the corner radius,
    // so it stays on the straight part of the top.
    p.drawLine(e.rect.left() + 14, e.rect.top() + 3, e.rect.right() - 14, e.rect.top() + 3);
}

void PaintTag(QPainter& p, const SkinElement& e, const QString& state)
{
    const Tone t = ButtonTone(state, false);
    RoundedBox(p, e.rect, 8, t.face, t.edge, t.edgeWidth);
    p.save();
    // The clip keeps the diagonal band inside the tag's edge, and save and restore drop the clip
    // again before the caption is drawn.
    p.setClipRect(e.rect.adjusted(2, 2, -2, -2));
    p.setPen(Qt::NoPen);
    p.setBrush(state == "checked" ? QColor(Theme::kChecked.red(), Theme::kChecked.green(), Theme::kChecked.blue(), 50)
                                  : QColor(Theme::kAccent.red(), Theme::kAccent.green(), Theme::kAccent.blue(), 40));
    QPolygonF band;
    band << QPointF(e.rect.left(), e.rect.bottom() - 18) << QPointF(e.rect.right(), e.rect.top() + 26)
         << QPointF(e.rect.right(), e.rect.top() + 52) << QPointF(e.rect.left(), e.rect.bottom() + 8);
    p.drawPolygon(band);
    p.restore();
    DrawText(p, QRect(e.rect.left() + 8, e.rect.top() + 5, e.rect.width() - 16, 12), "ACTIVE PROFILE", 8,
             state == "normal" ? Theme::kLegendDim : t.text, Qt::AlignLeft | Qt::AlignVCenter);
}

void PaintSocial(QPainter& p, const SkinElement& e)
{
    p.setPen(QPen(Theme::kCapEdge, 1));
    p.setBrush(Theme::kChannel);
    p.drawEllipse(QRectF(e.rect).adjusted(0.5, 0.5, -0.5, -0.5));
    PaintGlyph(p, e.rect, e.glyph, Theme::kLegendDim.lighter(120));
}

void PaintTitle(QPainter& p, const SkinElement& e, const QString& state)
{
    QFont f = SkinFont(14, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(f);
    // The title turns white on hover and uses the legend colour in every other state.
    p.setPen(state == "hover" ? Qt::white : Theme::kLegend);
    DrawSkinText(p, e.rect, Qt::AlignVCenter | Qt::AlignLeft, e.label);
}

}  // namespace

QFont SkinFont(int pixelSize, bool bold)
{
    // Sizes are set in pixels, not points, which DrawText's shrinking loop depends on.
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void PaintArrowFrame(QPainter& p, const QRect& rect, bool up, int frame)
{
    p.fillRect(rect, Theme::kChannel);
    // Frame 1 draws the bright accent, and any other frame number draws a dimmer one.
    const QColor c = frame == 1 ? Theme::kAccent : Theme::kAccentDeep.lighter(150);
    const QPointF m = QRectF(rect).center();
    // d flips the drawing for up arrows. Down (d=1) puts the two chevrons at the centre minus 4
    // and the centre plus 2, with their points 3 pixels lower than their ends. Up (d=-1) mirrors
    // this to plus 4 and minus 2, with the points higher than the ends.
    const qreal d = up ? -1 : 1;
    p.setPen(QPen(c, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 2; ++i) {
        const qreal y = m.y() + d * (i * 6 - 4);
        p.drawPolyline(
            QPolygonF{QPointF(m.x() - 6, y - 3 * d), QPointF(m.x(), y + 3 * d), QPointF(m.x() + 6, y - 3 * d)});
    }
}

void PaintElement(QPainter& p, const SkinElement& e, const QString& state, const QString& page)
{
    using Painter = std::function<void()>;
    // The map is rebuilt on every call, and its lambdas capture p, e, state and page by reference.
    // This is valid because the chosen lambda runs before the function returns.
    const std::map<QString, Painter> looks{
        {"key", [&] { PaintKey(p, e, state); }},
        {"button", [&] { PaintButton(p, e, state); }},
        {"tab", [&] { PaintTab(p, e, state); }},
        {"icon", [&] { PaintIcon(p, e, state); }},
        {"logo", [&] { PaintLogo(p, e, state); }},
        {"led", [&] { PaintLed(p, e, state); }},
        {"bank", [&] { PaintBank(p, e, state); }},
        {"flipbg", [&] { PaintFlipBackground(p, e); }},
        {"page", [&] { PaintPage(p, e, page); }},
        {"well", [&] { PaintWell(p, e); }},
        {"card", [&] { PaintCard(p, e); }},
        {"titlebar", [&] { PaintTitleBar(p, e); }},
        {"body", [&] { PaintBody(p, e); }},
        {"tag", [&] { PaintTag(p, e, state); }},
        {"social", [&] { PaintSocial(p, e); }},
        {"title", [&] { PaintTitle(p, e, state); }},
        {"rule", [&] { p.fillRect(e.rect, Theme::kCardEdge); }},
        {"arrow", [&] { PaintArrowFrame(p, e.rect, e.glyph == "up", 1); }},
        {"text",
         [&] {
             // The text look is left-aligned only for "left" and centred for anything else. A dim
             // text is regular weight with no letter spacing; otherwise it is bold with 2-pixel
             // spacing, and both wrap at word breaks.
             const Qt::Alignment h = e.align == "left" ? Qt::AlignLeft : Qt::AlignHCenter;
             QFont f = SkinFont(e.textSize > 0 ? e.textSize : 11, !e.dim);
             f.setLetterSpacing(QFont::AbsoluteSpacing, e.dim ? 0 : 2);
             p.setFont(f);
             p.setPen(e.dim ? Theme::kLegendDim : Theme::kLegend);
             DrawSkinText(p, e.rect, int(h | Qt::AlignVCenter) | Qt::TextWordWrap, e.label);
         }},
    };
    // Placement-only elements draw nothing; anything else unknown is a typo in the description.
    static const QStringList kSilent{"none", "blank", "arrowframe"};
    // Looks in kSilent draw nothing. Any other name missing from the map throws, and the message
    // names the look and the element's key.
    const auto it = looks.find(e.look);
    if (it != looks.end())
        it->second();
    else if (!kSilent.contains(e.look))
        throw std::runtime_error(("unknown look \"" + e.look + "\" of " + e.key).toStdString());
}
