// The key events of the program's own windows while a capture or a recording runs. The desktop gives a
// program the keys of its focused window only, so this is the whole of what can be captured: keys typed
// into other programs are never seen, and keys taken here never reach them.
#pragma once

#include "platform/Keystroke.h"

#include <QObject>

#include <functional>

class QKeyEvent;

class KeystrokeSource final : public QObject {
public:
    // Told each keystroke of a known key; true swallows it, so no widget sees it. Keys without a
    // counterpart in the keystroke tables pass on untold.
    using Handler = std::function<bool(const Keystroke&)>;

    explicit KeystrokeSource(Handler handler);
    ~KeystrokeSource() override;
    KeystrokeSource(const KeystrokeSource&) = delete;
    KeystrokeSource& operator=(const KeystrokeSource&) = delete;

    // Looks at the application's key events from now on; idempotent. Needs a QCoreApplication.
    void Start();
    void Stop();
    [[nodiscard]] bool IsRunning() const { return running_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
    bool running_ = false;
};
