// A picture that answers a click, for the skin's picture buttons: the picture itself shows the state, so
// there is no pressed look of its own.
#pragma once

#include <QLabel>

class ClickablePicture : public QLabel {
    Q_OBJECT
public:
    explicit ClickablePicture(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};
