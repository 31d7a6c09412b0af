#include "editors/MacroRecorder.h"

#include "editors/MediaKeyList.h"
#include "model/KeystrokeCode.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr KeyCode kPrintScreen = 0x137;

// Keys that may arrive as a release alone (a desktop keeps Print Screen's press for its screenshot; the
// Korean keys send one code per stroke): such a release gets a press in front, so that the macro presses
// the key it lets go of.
constexpr std::array<KeyCode, 4> kReleaseOnlyKeys = {0x54, 0x71, 0x72, kPrintScreen};

// Captured from any event, down or up, whatever the keyboard check box says: the desktop acts on these
// keys on their own, so a capture that waited for a plain press might never see one.
constexpr uint8_t kVirtualKeyLeftWindows = 0x5B;
constexpr uint8_t kVirtualKeyApplication = 0x5D;

bool IsMediaKey(KeyCode code)
{
    return std::find(kMediaKeyList.begin(), kMediaKeyList.end(), code) != kMediaKeyList.end();
}

bool IsReleaseOnlyKey(KeyCode code)
{
    return std::find(kReleaseOnlyKeys.begin(), kReleaseOnlyKeys.end(), code) != kReleaseOnlyKeys.end();
}

uint32_t MeasuredDelay(std::chrono::milliseconds elapsed)
{
    return static_cast<uint32_t>(
        std::clamp<std::chrono::milliseconds::rep>(elapsed.count(), 0, MacroRecorder::kMaxRecordedDelayMs));
}

}  // namespace

MacroRecorder::MacroRecorder(Clock clock)
    : clock_(std::move(clock)), source_([this](const Keystroke& keystroke) { return OnKeystroke(keystroke); })
{
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(0);
    QObject::connect(&flushTimer_, &QTimer::timeout, &flushTimer_, [this] { FlushHeldRelease(); });
}

std::chrono::milliseconds MacroRecorder::SteadyClock()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void MacroRecorder::StartRecording(RecordingTarget target)
{
    Stop();
    recording_ = std::move(target);
    lastTick_ = clock_();
    mode_ = Mode::Recording;
    source_.Start();
}

void MacroRecorder::StopRecording()
{
    if (IsRecording())
        Stop();
}

void MacroRecorder::InstallCapture(CaptureTarget target)
{
    Stop();
    capture_ = std::move(target);
    mode_ = Mode::Capturing;
    source_.Start();
}

void MacroRecorder::RemoveCapture()
{
    if (IsCapturing())
        Stop();
}

void MacroRecorder::Stop()
{
    FlushHeldRelease();
    source_.Stop();
    mode_ = Mode::Idle;
    keysDown_.clear();
}

bool MacroRecorder::OnKeystroke(const Keystroke& keystroke)
{
    const uint8_t virtualKey = keystroke.key.virtualKey;
    if (IsCapturing() && virtualKey >= kVirtualKeyLeftWindows && virtualKey <= kVirtualKeyApplication) {
        TellCaptured(static_cast<KeyCode>(0x100 + virtualKey));
        return true;
    }
    const KeyCode code = KeyCodeOfKeystroke(keystroke.key.scanCode, virtualKey);
    if (code == kNoKey || IsMediaKey(code))
        return false;
    if (IsRecording())
        Record(keystroke, code);
    else if (IsCapturing())
        Capture(keystroke, code);
    return mode_ != Mode::Idle;
}

bool MacroRecorder::IsRepeat(const Keystroke& keystroke, KeyCode code)
{
    return keystroke.autoRepeat || (!keystroke.release && keysDown_.contains(code));
}

void MacroRecorder::Record(const Keystroke& keystroke, KeyCode code)
{
    if (heldRelease_) {
        const bool repeatPair = !keystroke.release && code == heldRelease_->code && heldRelease_->time != 0 &&
                                keystroke.time == heldRelease_->time;
        if (repeatPair) {
            keysDown_.insert(code);
            heldRelease_.reset();
            flushTimer_.stop();
            return;
        }
        FlushHeldRelease();
    }
    if (IsRepeat(keystroke, code))
        return;
    RecordedEvent event{code, keystroke.release, false, keystroke.time, clock_()};
    if (!keystroke.release) {
        keysDown_.insert(code);
        InsertRows(event);
        return;
    }
    const bool wasDown = keysDown_.erase(code) > 0;
    event.syntheticPressFirst = !wasDown && IsReleaseOnlyKey(code);
    heldRelease_ = event;
    flushTimer_.start();
}

void MacroRecorder::Capture(const Keystroke& keystroke, KeyCode code)
{
    const bool repeat = IsRepeat(keystroke, code);
    if (keystroke.release)
        keysDown_.erase(code);
    else
        keysDown_.insert(code);
    const bool counts = (!keystroke.release && !repeat) || code == kPrintScreen;
    if (counts && capture_.keyboardBoxChecked && capture_.keyboardBoxChecked())
        TellCaptured(code);
}

void MacroRecorder::TellCaptured(KeyCode code)
{
    // Copied: the editor installs the capture again from inside when it shows the single-key tab.
    const auto keyCaptured = capture_.keyCaptured;
    if (keyCaptured)
        keyCaptured(code);
}

void MacroRecorder::InsertRows(const RecordedEvent& event)
{
    // Copied: the macro tab may start or stop things from inside its insert.
    const auto insertActionRow = recording_.insertActionRow;
    if (!insertActionRow)
        return;
    const bool recordDelays = recording_.recordDelays && recording_.recordDelays();
    if (event.syntheticPressFirst)
        insertActionRow(MacroAction{recordDelays ? kSyntheticPressDelayMs : kFixedDelayMs, event.code, 0});
    const uint32_t delay = recordDelays ? MeasuredDelay(event.tick - lastTick_) : kFixedDelayMs;
    lastTick_ = event.tick;
    insertActionRow(MacroAction{delay, event.code, static_cast<uint16_t>(event.release ? 1 : 0)});
}

void MacroRecorder::FlushHeldRelease()
{
    flushTimer_.stop();
    if (!heldRelease_)
        return;
    const RecordedEvent event = *heldRelease_;
    heldRelease_.reset();
    InsertRows(event);
}
