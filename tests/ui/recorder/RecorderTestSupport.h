// Key events as a desktop delivers them to the program's window (an xkb keycode, its keysym and a time
// stamp), sent through a window that counts the keys that reach it; and a stand-in for the macro tab.
#pragma once

#include "model/MacroRecord.h"

#include <QEvent>
#include <QWidget>

#include <cstdint>
#include <vector>

struct TestKey {
    uint32_t xkbKeycode;
    uint32_t keysym;
    int qtKey;
};

inline constexpr TestKey kKeyA{38, 0x61, Qt::Key_A};
inline constexpr TestKey kKeyB{56, 0x62, Qt::Key_B};
inline constexpr TestKey kKeyEscape{9, 0xFF1B, Qt::Key_Escape};
inline constexpr TestKey kKeyPrint{107, 0xFF61, Qt::Key_Print};
inline constexpr TestKey kKeyMute{121, 0x1008FF12, Qt::Key_VolumeMute};
inline constexpr TestKey kKeyLeftWindows{133, 0xFFEB, Qt::Key_Super_L};
inline constexpr TestKey kKeyApplication{135, 0xFF67, Qt::Key_Menu};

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
