/*
 * Draws the tray pictures in code: a keyboard that is dim with a red cross badge when absent,
 * bright when present, and bright with a blue play badge while playing. Each picture is rendered
 * once for every size in kSizes, and the pixmaps are gathered into one QIcon.
 */
#include "app/TrayPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <cmath>

namespace {

constexpr std::array kSizes{16, 22, 24, 32, 48, 64};

const QColor kBright(0x3D, 0xD6, 0xF5);
const QColor kDim(0x8A, 0x93, 0x9B);
const QColor kAbsent(0xE5, 0x48, 0x3C);
const QColor kPlay(0x2F, 0x7D, 0xF6);

// A keyboard seen from above: a body with rows of keys, the last row a space bar where there is room for
// three rows. Coordinates are whole pixels so that the keys stay apart at 16 pixels.
void DrawKeyboard(QPainter& painter, int size, const QColor& colour, bool filled)
{
    // Worked at 16: top 3, body 16x10 at y 3, border 1, inside 14x8; gap 1, two rows, key 2,
    // columns (14-1)/3 = 4, left 2, first row y 5.
    const int top = int(std::lround(size * 0.2));
    const QRect body(0, top, size, size - 2 * top);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(body, size / 10.0, size / 10.0);
    // Border and gap never drop below one pixel, so at small sizes the keys stay apart from the
    // body and from each other.
    const int border = std::max(1, size / 16);
    const QRect inside = body.adjusted(border, border, -border, -border);
    painter.setBrush(filled ? QColor(0x10, 0x1A, 0x22) : QColor(0x24, 0x28, 0x2C));
    painter.drawRect(inside);

    const int gap = std::max(1, size / 24);
    const int rows = size >= 20 ? 3 : 2;
    // A key is at least 2 pixels even when the rows would leave less.
    const int key = std::max(2, (inside.height() - (rows + 1) * gap) / rows);
    const int columns = (inside.width() - gap) / (key + gap);
    // Centres the keys across the inside; the remainder of the integer division leaves at most one
    // pixel uneven.
    const int left = inside.left() + (inside.width() - (columns * (key + gap) - gap)) / 2;
    const int firstRow = inside.top() + (inside.height() - (rows * key + (rows - 1) * gap)) / 2;
    painter.setBrush(colour);
    for (int row = 0; row < rows; ++row) {
        const int y = firstRow + row * (key + gap);
        if (rows == 3 && row == 2) {
            // The space bar starts one key in and ends one key before the last, so at 32 pixels (5
            // columns of 4-pixel keys, gap 1) it is 3*5-1 = 14 pixels wide.
            painter.drawRect(left + (key + gap), y, (columns - 2) * (key + gap) - gap, key);
            continue;
        }
        for (int column = 0; column < columns; ++column)
            painter.drawRect(left + column * (key + gap), y, key, key);
    }
}

// A round badge in the lower right corner, about half the icon wide.
QRectF Badge(int size)
{
    // Rounded up to whole pixels: at 16, ceil(8.96) = 9, giving a 9x9 badge at 7,7.
    const double diameter = std::ceil(size * 0.56);
    return QRectF(size - diameter, size - diameter, diameter, diameter);
}

void DrawCross(QPainter& painter, int size)
{
    const QRectF badge = Badge(size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAbsent);
    painter.drawEllipse(badge);
    const double inset = badge.width() * 0.3;
    painter.setPen(QPen(Qt::white, std::max(1.5, size / 10.0), Qt::SolidLine, Qt::RoundCap));
    const QRectF arms = badge.adjusted(inset, inset, -inset, -inset);
    painter.drawLine(arms.topLeft(), arms.bottomRight());
    painter.drawLine(arms.topRight(), arms.bottomLeft());
}

void DrawPlay(QPainter& painter, int size)
{
    // The play badge is grown up and left by 12% of the icon size, so it is larger than the cross
    // badge.
    const QRectF badge = Badge(size).adjusted(-size * 0.12, -size * 0.12, 0, 0);
    painter.setPen(QPen(Qt::white, std::max(1.0, size / 16.0)));
    painter.setBrush(kPlay);
    // Inset by half a pixel so that a one-pixel outline lies inside the badge rectangle.
    painter.drawEllipse(badge.adjusted(0.5, 0.5, -0.5, -0.5));
    const double w = badge.width();
    QPainterPath triangle;
    triangle.moveTo(badge.left() + w * 0.38, badge.top() + w * 0.26);
    triangle.lineTo(badge.left() + w * 0.76, badge.top() + w * 0.5);
    triangle.lineTo(badge.left() + w * 0.38, badge.top() + w * 0.74);
    triangle.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(triangle);
}

QPixmap Draw(int id, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Antialiasing is off for the keyboard, whose coordinates are whole pixels, and on for the
    // round badges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Only the present keyboards get the darker fill; the absent one uses the dim colour with a
    // greyer inside.
    DrawKeyboard(painter, size, id == TrayPictureId::kNoKeyboard ? kDim : kBright, id != TrayPictureId::kNoKeyboard);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (id == TrayPictureId::kNoKeyboard)
        DrawCross(painter, size);
    else if (id == TrayPictureId::kPlaying)
        DrawPlay(painter, size);
    return pixmap;
}

}  // namespace

QIcon TrayPicture(int id)
{
    // Only the three known ids are drawn.
    if (id != TrayPictureId::kNoKeyboard && id != TrayPictureId::kKeyboard && id != TrayPictureId::kPlaying)
        return {};
    QIcon icon;
    for (int size : kSizes)
        icon.addPixmap(Draw(id, size));
    return icon;
}
