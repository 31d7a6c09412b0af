// A layer over a dialog's buttons that frames some of them in colours: a two-pixel frame along each framed
// button's edge, the button's own look showing inside. The layer's shape is its frames and it paints all of
// its shape, so a frame changing colour repaints that frame and nothing under it: the keyboard picture
// recolours a hundred keys twenty times a second this way.
#pragma once

#include <QColor>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class OutlineLayer : public QWidget {
    Q_OBJECT
public:
    struct Frame {
        int id;
        QRect rect;  // in the parent's coordinates
        QColor colour;
    };

    // Covers the parent; mouse input passes through to what lies under it.
    explicit OutlineLayer(QWidget& parent);

    // Shows the frames given; frames not listed keep what they show. Only a frame whose colour changes is
    // repainted.
    void ShowFrames(const std::vector<Frame>& frames);
    // Takes every frame away: what lies under them shows again.
    void ClearFrames();
    std::optional<QColor> Colour(int id) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Shown {
        QRect rect;
        QColor colour;
    };
    std::map<int, Shown> m_frames;
    QRegion m_shape;
};
