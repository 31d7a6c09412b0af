/*
 * Puts skin pictures on a window's controls, but decodes none of them before the window is first
 * shown. ShowIn wraps the picture call in a closure and hands it to ShowWhenSeen. That runs it at
 * once if the window has already shown; if not, it keeps one closure per control, where a later
 * closure replaces the earlier one but a size request stays. The event filter runs every kept
 * closure on the window's first Show event. Picture decodes each file name once and keeps the
 * pixmap.
 */
#include "SkinPictures.h"

#include "CBitmapSlider.h"
#include "SkinImages.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPointer>

#include <utility>

SkinPictures::SkinPictures(QString skinDir, QWidget& window)
    : m_skinDir(std::move(skinDir)), m_windowSeen(window.isVisible())
{
    // A window that is already visible at construction starts with m_windowSeen set, so pictures
    // are shown at once.
    window.installEventFilter(this);
}

void SkinPictures::ShowIn(QLabel& label, const QString& name)
{
    // The QPointer turns the closure into a no-op if the label is destroyed before the window
    // shows.
    ShowWhenSeen(label, false, [this, control = QPointer(&label), name](bool) {
        if (control != nullptr)
            control->setPixmap(Picture(name));
    });
}

void SkinPictures::ShowIn(CBitmapSlider& slider, const QString& name, bool takeSize)
{
    ShowWhenSeen(slider, takeSize, [this, control = QPointer(&slider), name](bool sized) {
        if (control == nullptr)
            return;
        if (sized)
            control->SetPictureAndSize(Picture(name));
        else
            control->SetBitmap(Picture(name));
    });
}

bool SkinPictures::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Show && !m_windowSeen) {
        m_windowSeen = true;
        // std::exchange empties m_waiting before the loop, and the loop then runs over the taken
        // copy.
        for (const auto& [control, wish] : std::exchange(m_waiting, {}))
            wish.show(wish.takeSize);
    }
    // Returning false lets the window still receive its Show event.
    return false;
}

const QPixmap& SkinPictures::Picture(const QString& name)
{
    const auto found = m_decoded.find(name);
    if (found != m_decoded.end())
        return found->second;
    // A file that fails to load is cached as a null pixmap, so it is not tried again.
    return m_decoded.emplace(name, LoadSkinPixmap(QDir(m_skinDir).filePath(name))).first->second;
}

void SkinPictures::ShowWhenSeen(QObject& control, bool takeSize, std::function<void(bool takeSize)> show)
{
    if (m_windowSeen) {
        show(takeSize);
        return;
    }
    Wish& wish = m_waiting[&control];
    wish.show = std::move(show);
    wish.takeSize = wish.takeSize || takeSize;
}
