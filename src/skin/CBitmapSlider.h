// A horizontal slider whose whole face is one picture chosen by the owner for each position.
#pragma once

#include "SliderMaths.h"

#include <QPixmap>
#include <QWidget>

class CBitmapSlider : public QWidget {
    Q_OBJECT
public:
    explicit CBitmapSlider(QWidget* parent = nullptr);

    // Takes the picture and resizes the control to it (no move).
    void SetPictureAndSize(const QPixmap& picture);
    // Replaces the picture and redraws at once; the owner shows a different face for each position.
    void SetBitmap(const QPixmap& picture);
    void SetRange(int minimum, int maximum);
    int SetPage(int page);
    void SetPos(int position);
    void SetSliderEnabled(bool enabled) { m_enabled = enabled; }

signals:
    // Sent after every user action, also when the position did not change (a release, a wheel turn at
    // an end), so the owner can write the value it shows.
    void SliderNotify(int position);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class CBitmapSliderTestPeer;

    void FollowPointer(int x);

    QPixmap m_picture;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
    int m_page = 10;
    bool m_enabled = true;
    bool m_dragging = false;
    bool m_hoverFocus = false;
    SliderWheel m_wheel;
};
