// A window that counts the keys that reach it, for key events sent as a desktop delivers them; and a
// stand-in for the macro tab.
#pragma once

#include "NativeKeyEvents.h"

#include "model/MacroRecord.h"

#include <QEvent>
#include <QWidget>

#include <cstdint>
#include <vector>

class KeyCountingWindow final : public QWidget {
public:
    KeyCountingWindow();

    // Through the window's QWindow, where the platform's key events arrive.
    void Send(QEvent::Type type, const TestKey& key, uint64_t time, bool autoRepeat = false);

    int keysReceived = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

// The macro tab's InsertActionRow while recording with no row selected: the row goes at the end and each
// row ends up holding the pause up to the event after it (the first row of a list gets 0).
struct MacroTabRows {
    void Insert(const MacroAction& action);

    std::vector<MacroAction> inserted;  // as the recorder handed them over
    std::vector<MacroAction> rows;
};
