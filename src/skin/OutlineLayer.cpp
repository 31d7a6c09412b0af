#include "OutlineLayer.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int kWidth = 2;

// A rectangle's edge, kWidth pixels wide.
QRegion FrameRegion(const QRect& r)
{
    return QRegion(r) - QRegion(r.adjusted(kWidth, kWidth, -kWidth, -kWidth));
}

}  // namespace

OutlineLayer::OutlineLayer(QWidget& parent) : QWidget(&parent)
{
    // Everything the layer shows it paints itself, so nothing under its shape is drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void OutlineLayer::ShowFrames(const std::vector<Frame>& frames)
{
    QRegion grown;
    QRect changed;
    for (const Frame& frame : frames) {
        const auto [shown, added] = m_frames.try_emplace(frame.id, Shown{frame.rect, frame.colour});
        if (added) {
            grown += FrameRegion(frame.rect);
            continue;
        }
        if (shown->second.colour == frame.colour && shown->second.rect == frame.rect)
            continue;
        if (shown->second.rect != frame.rect) {
            // A button moved: its old place shows what lies under it again.
            m_shape -= FrameRegion(shown->second.rect);
            grown += FrameRegion(frame.rect);
        }
        shown->second = Shown{frame.rect, frame.colour};
        changed |= frame.rect;
    }
    if (!grown.isEmpty()) {
        // The shape changes only when buttons are framed for the first time, not at every recolouring.
        m_shape += grown;
        setGeometry(parentWidget()->rect());
        setMask(m_shape);
        if (isHidden()) {
            raise();
            show();
        }
        update(grown.boundingRect());
    }
    // One rectangle around all of them: the shape keeps the repaint to the frames inside it.
    if (!changed.isEmpty())
        update(changed);
}

void OutlineLayer::ClearFrames()
{
    m_frames.clear();
    m_shape = QRegion();
    hide();
    clearMask();
}

std::optional<QColor> OutlineLayer::Colour(int id) const
{
    const auto found = m_frames.find(id);
    return found != m_frames.end() ? std::optional(found->second.colour) : std::nullopt;
}

// The paint is clipped to the shape, so filling a button's whole rectangle paints just its frame: one fill
// per frame rather than four.
void OutlineLayer::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect due = event->rect();
    for (const auto& [id, frame] : m_frames) {
        if (frame.rect.intersects(due))
            painter.fillRect(frame.rect, frame.colour);
    }
}
