/*
 * A picture-faced slider keeps an integer position inside its range, whichever bound is larger.
 * Drags, keys and the wheel all go through SetPos, which clamps, and each user action then emits
 * SliderNotify. The face is one pixmap, drawn unscaled, that the owner swaps per position. The
 * wheel is accepted only after a click, until the pointer leaves.
 */
#include "CBitmapSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

CBitmapSlider::CBitmapSlider(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void CBitmapSlider::SetPictureAndSize(const QPixmap& picture)
{
    m_picture = picture;
    resize(picture.size());
    update();
}

void CBitmapSlider::SetBitmap(const QPixmap& picture)
{
    m_picture = picture;
    repaint();
}

void CBitmapSlider::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    // Re-clamps the current position into the new range: position 80 with range 0..50 becomes 50.
    SetPos(m_position);
}

int CBitmapSlider::SetPage(int page)
{
    // Returns the previous page step.
    return std::exchange(m_page, page);
}

void CBitmapSlider::SetPos(int position)
{
    // The bounds are ordered first so a reversed range works: with min 100 and max 0, a position
    // of 120 becomes 100.
    m_position = std::clamp(position, std::min(m_minimum, m_maximum), std::max(m_minimum, m_maximum));
    update();
}

void CBitmapSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void CBitmapSlider::FollowPointer(int x)
{
    // Returns early when the pointer is on the pixel of the current position, so a move there
    // emits nothing.
    if (x == SliderPixelOfPosition(m_position, m_minimum, m_maximum, width()))
        return;
    SetPos(SliderPositionOfPixel(x, m_minimum, m_maximum, width()));
    emit SliderNotify(m_position);
}

void CBitmapSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_enabled)
        return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    m_dragging = true;
    m_hoverFocus = true;
    FollowPointer(event->position().toPoint().x());
}

void CBitmapSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && m_enabled)
        FollowPointer(event->position().toPoint().x());
}

void CBitmapSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_enabled)
        return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    emit SliderNotify(m_position);
}

void CBitmapSlider::keyPressEvent(QKeyEvent* event)
{
    if (!m_enabled)
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_PageUp:
        // Page keys move by m_page and SetPos clamps: at 95 with page 10 and range 0..100,
        // PageDown gives 100.
        SetPos(m_position - m_page);
        break;
    case Qt::Key_PageDown:
        SetPos(m_position + m_page);
        break;
    case Qt::Key_End:
        SetPos(m_maximum);
        break;
    case Qt::Key_Home:
        SetPos(m_minimum);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        SetPos(m_position + 1);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        SetPos(m_position - 1);
        break;
    default:
        // Unhandled keys go to the base class and send no notify.
        return QWidget::keyPressEvent(event);
    }
    emit SliderNotify(m_position);
}

// The slider keeps every key except Tab, so the arrows move it instead of the focus.
bool CBitmapSlider::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
            keyPressEvent(key);
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

// The wheel only works after a click on the slider and until the pointer leaves it.
void CBitmapSlider::wheelEvent(QWheelEvent* event)
{
    if (!m_hoverFocus)
        return QWidget::wheelEvent(event);
    // SliderWheel turns the wheel delta into a step, and SetPos clamps the result.
    SetPos(m_position + m_wheel.Step(event->angleDelta().y()));
    emit SliderNotify(m_position);
}

void CBitmapSlider::leaveEvent(QEvent* event)
{
    m_hoverFocus = false;
    QWidget::leaveEvent(event);
}
