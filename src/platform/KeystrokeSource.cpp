#include "platform/KeystrokeSource.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <optional>
#include <utility>

namespace {

std::optional<WindowsKeystroke> KeystrokeOfEvent(const QKeyEvent& event)
{
    if (event.nativeScanCode() != 0)
        return KeystrokeOfXkbKey(event.nativeScanCode(), event.nativeVirtualKey());
    return KeystrokeOfQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

}  // namespace

KeystrokeSource::KeystrokeSource(Handler handler) : handler_(std::move(handler))
{
}

KeystrokeSource::~KeystrokeSource()
{
    Stop();
}

void KeystrokeSource::Start()
{
    if (running_ || QCoreApplication::instance() == nullptr)
        return;
    QCoreApplication::instance()->installEventFilter(this);
    running_ = true;
}

void KeystrokeSource::Stop()
{
    if (!running_)
        return;
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
    running_ = false;
}

bool KeystrokeSource::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claimed for the focus widget, so that no shortcut takes the key before its press arrives.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        break;
    default:
        return false;
    }
    // A key event reaches the window first and is then handed to its focus widget and that widget's
    // parents; taking it at the window sees each keystroke once and can keep it from every widget.
    if (!watched->isWindowType())
        return false;
    const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
    const std::optional<WindowsKeystroke> key = KeystrokeOfEvent(keyEvent);
    if (!key)
        return false;
    return handler_(
        Keystroke{*key, event->type() == QEvent::KeyRelease, keyEvent.isAutoRepeat(), keyEvent.timestamp()});
}
