// The keys the key editor takes from the keyboard: a recording appends every press and release to the
// current macro, a capture names the single key to assign. Both read the key events of the program's own
// window; only one runs at a time. The recorder lives as long as the program, so "recording" can be asked
// by anyone (help is not opened while it is true).
#pragma once

#include "model/KeyTypes.h"
#include "model/MacroRecord.h"
#include "platform/KeystrokeSource.h"

#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>

class MacroRecorder final {
public:
    // Milliseconds of a clock that never goes back.
    using Clock = std::function<std::chrono::milliseconds()>;

    // A function left empty answers false or takes nothing.
    struct RecordingTarget {
        // The macro tab's InsertActionRow for a recorded action: it places the row and moves the delays.
        std::function<void(const MacroAction&)> insertActionRow;
        // The record-delay option at the moment a row is inserted.
        std::function<bool()> recordDelays;
    };

    struct CaptureTarget {
        // The keyboard check box of the single-key tab.
        std::function<bool()> keyboardBoxChecked;
        std::function<void(KeyCode)> keyCaptured;
    };

    static constexpr uint32_t kMaxRecordedDelayMs = 40000;
    static constexpr uint32_t kFixedDelayMs = 50;
    static constexpr uint32_t kSyntheticPressDelayMs = 2;

    explicit MacroRecorder(Clock clock = SteadyClock);
    MacroRecorder(const MacroRecorder&) = delete;
    MacroRecorder& operator=(const MacroRecorder&) = delete;

    // Ends a capture first. The time until the first keystroke counts as its delay, as every later one.
    void StartRecording(RecordingTarget target);
    // Inserts the release still held back for the auto-repeat check, if any, before it returns.
    void StopRecording();
    [[nodiscard]] bool IsRecording() const { return mode_ == Mode::Recording; }

    // Ends a recording first.
    void InstallCapture(CaptureTarget target);
    void RemoveCapture();
    [[nodiscard]] bool IsCapturing() const { return mode_ == Mode::Capturing; }

    static std::chrono::milliseconds SteadyClock();

private:
    enum class Mode { Idle, Recording, Capturing };

    // A recorded event waiting for its row.
    struct RecordedEvent {
        KeyCode code;
        bool release;
        bool syntheticPressFirst;
        uint64_t time;
        std::chrono::milliseconds tick;
    };

    bool OnKeystroke(const Keystroke& keystroke);
    // Marked as a repeat by the platform, or a press of a key that is already down.
    bool IsRepeat(const Keystroke& keystroke, KeyCode code);
    void Record(const Keystroke& keystroke, KeyCode code);
    void Capture(const Keystroke& keystroke, KeyCode code);
    void TellCaptured(KeyCode code);
    void InsertRows(const RecordedEvent& event);
    void FlushHeldRelease();
    void Stop();

    Clock clock_;
    KeystrokeSource source_;
    Mode mode_ = Mode::Idle;
    RecordingTarget recording_;
    CaptureTarget capture_;
    std::chrono::milliseconds lastTick_{0};
    std::set<KeyCode> keysDown_;
    // X11 reports a held key as a release and a press with one time stamp: a release waits here until
    // the next keystroke shows whether it was one. Events without a time stamp (0) never pair.
    std::optional<RecordedEvent> heldRelease_;
    QTimer flushTimer_;
};
