// The lighting preview's clock: a tick every 50 ms while the main window shows and its lighting switch is
// on. The preview imitates the lighting on the picture; nothing needs it in the tray, minimised or with the
// lighting off, and a timer there would wake the program twenty times a second all day.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

class PreviewTimer : public QObject {
    Q_OBJECT
public:
    // Follows the window's showing, hiding and minimising by itself; a change of `lightingOn` is told
    // through Update().
    PreviewTimer(QWidget& window, std::function<bool()> lightingOn);

    void Update();
    bool Running() const { return m_timer.isActive(); }

signals:
    void Tick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    std::function<bool()> m_lightingOn;
    QTimer m_timer;
};
