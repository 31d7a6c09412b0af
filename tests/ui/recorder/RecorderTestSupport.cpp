/*
 * Supplies a window that counts and accepts every key Qt delivers to it, and MacroTabRows, which
 * keeps the recorder's actions next to rows laid out as the tab lays them.
 */
#include "RecorderTestSupport.h"

#include "QtApplicationEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

namespace {

const testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment("recorder_ui_tests"));

}  // namespace

KeyCountingWindow::KeyCountingWindow()
{
    resize(80, 40);
    // A native window of its own is what the platform's key events are sent to.
    winId();
}

void KeyCountingWindow::Send(QEvent::Type type, const TestKey& key, uint64_t time, bool autoRepeat)
{
    SendNativeKey(*windowHandle(), type, key, time, autoRepeat);
}

void KeyCountingWindow::keyPressEvent(QKeyEvent* event)
{
    ++keysReceived;
    event->accept();
}

void KeyCountingWindow::keyReleaseEvent(QKeyEvent* event)
{
    ++keysReceived;
    event->accept();
}

// Each new row takes the next action's delay: inserting 700, 300, 200 gives rows 0, then 300, 0,
// then 300, 200, 0.
void MacroTabRows::Insert(const MacroAction& action)
{
    inserted.push_back(action);
    MacroAction row = action;
    if (rows.empty()) {
        row.delay = 0;
    } else {
        row.delay = rows.back().delay;
        rows.back().delay = action.delay;
    }
    rows.push_back(row);
}
