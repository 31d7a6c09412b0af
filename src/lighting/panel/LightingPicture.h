// The keyboard picture as the lighting side of the window uses it: the lighting switch it shows, the
// colour frames around its keys, and the clicks that paint a key. The main window's keyboard picture is
// one; the lighting panel knows it only through this.
#pragma once

#include <QColor>
#include <QObject>

#include <map>

class LightingPicture : public QObject {
    Q_OBJECT
public:
    explicit LightingPicture(QObject* parent) : QObject(parent) {}

    virtual bool LightingSwitch() const = 0;
    virtual void SetLightingSwitch(bool on) = 0;
    // Every key's picture, caption and mark from the current profile again.
    virtual void RefreshAllKeys() = 0;
    // Key buttons (by control id) show a frame in a colour around their picture; buttons not listed keep what
    // they show.
    virtual void ShowKeyColours(const std::map<int, QColor>& colours) = 0;
    // Every key button shows its picture alone again.
    virtual void ClearKeyColours() = 0;

signals:
    // A key was clicked while the lighting switch is on.
    void PaintKeyRequested(int controlId);
};
