// The small pictures a window's controls show (slider faces, switches, direction and colour pictures),
// read from the skin folder. Until the window first shows, a control is only told which picture it is to
// show: a program that stays in the tray decodes none of them. Each file is decoded once.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

#include <functional>
#include <map>

class CBitmapSlider;
class QLabel;
class QWidget;

class SkinPictures final : public QObject {
public:
    SkinPictures(QString skinDir, QWidget& window);

    // A missing file leaves the control without a picture.
    void ShowIn(QLabel& label, const QString& name);
    // takeSize: the slider takes the picture's size as well.
    void ShowIn(CBitmapSlider& slider, const QString& name, bool takeSize = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The control's latest picture; a size asked for once is still taken when a later picture comes.
    struct Wish {
        std::function<void(bool takeSize)> show;
        bool takeSize = false;
    };

    const QPixmap& Picture(const QString& name);
    // Shows now once the window has shown; before, keeps the control's wish for then.
    void ShowWhenSeen(QObject& control, bool takeSize, std::function<void(bool takeSize)> show);

    QString m_skinDir;
    bool m_windowSeen;
    std::map<QString, QPixmap> m_decoded;
    std::map<QObject*, Wish> m_waiting;
};
