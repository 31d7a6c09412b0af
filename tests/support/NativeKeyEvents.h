// Key events as a desktop delivers them to a window of the program: an xkb keycode, its keysym and a time
// stamp, sent to the window's QWindow, where the platform's key events arrive. For the ui tests only.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

#include <cstdint>

struct TestKey {
    uint32_t xkbKeycode;
    uint32_t keysym;
    int qtKey;
};

inline constexpr TestKey kKeyA{38, 0x61, Qt::Key_A};
inline constexpr TestKey kKeyB{56, 0x62, Qt::Key_B};
inline constexpr TestKey kKeyEscape{9, 0xFF1B, Qt::Key_Escape};
inline constexpr TestKey kKeyF1{67, 0xFFBE, Qt::Key_F1};
inline constexpr TestKey kKeyPrint{107, 0xFF61, Qt::Key_Print};
inline constexpr TestKey kKeyMute{121, 0x1008FF12, Qt::Key_VolumeMute};
inline constexpr TestKey kKeyLeftWindows{133, 0xFFEB, Qt::Key_Super_L};
inline constexpr TestKey kKeyApplication{135, 0xFF67, Qt::Key_Menu};

inline void SendNativeKey(QWindow& window, QEvent::Type type, const TestKey& key, uint64_t time,
                          bool autoRepeat = false)
{
    QKeyEvent event(type, key.qtKey, Qt::NoModifier, key.xkbKeycode, key.keysym, 0, QString(), autoRepeat);
    event.setTimestamp(time);
    QCoreApplication::sendEvent(&window, &event);
}
