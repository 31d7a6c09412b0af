// The window while the keyboard worker sends a long series: it keeps painting and handling events, shows
// the busy picture from the start, refuses a second series of the keys, and an exit waits for the series
// so the keyboard never keeps half a table.
#include "AppTestSupport.h"
#include "BusyIndicatorTestPeer.h"
#include "CTesselDlgTestPeer.h"
#include "SerialWorkerTestPeer.h"

#include "app/BusyIndicator.h"
#include "app/KeyPicture.h"
#include "skin/MainIds.h"
#include "model/ConfigBlock.h"
#include "model/KeyboardSeriesLock.h"
#include "model/KeyboardWorker.h"
#include "storage/Localisation.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QJsonArray>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace {

constexpr int kSlotA = 0x1E;
constexpr int kIndexA = 64;
const QByteArray kDescriptorOfB = QByteArray::fromHex("020205");

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Counts how often a widget was shown, also while its window is hidden.
class ShownCounter : public QObject {
public:
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        shows += event->type() == QEvent::ShowToParent ? 1 : 0;
        return false;
    }
};

// Another program's series: holds the series lock on a thread of its own until released.
class SeriesHolder {
public:
    SeriesHolder()
        : m_thread([this] {
              const KeyboardSeriesLock lock;
              std::unique_lock guard(m_mutex);
              m_held = lock.Held();
              m_changed.notify_all();
              m_changed.wait(guard, [this] { return m_released; });
          })
    {
        std::unique_lock guard(m_mutex);
        m_changed.wait(guard, [this] { return m_held.has_value(); });
    }
    ~SeriesHolder()
    {
        Release();
        m_thread.join();
    }
    void Release()
    {
        const std::lock_guard guard(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<bool> m_held;
    bool m_released = false;
    std::thread m_thread;
};

class KeyboardWorkerUiTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // 40 ms a reply: an apply of one profile takes well over half a second.
        StartKeyboard({"--latency-us", "40000"});
        StartWindow(true);
        ASSERT_TRUE(WaitStartedWith(1));
        ASSERT_EQ(CurrentProfile(), 0);
        window->OnOpen();
        ASSERT_TRUE(WaitUntil(
            [&] { return window->isVisible() && !BusyIndicatorTestPeer::Showing(CTesselDlgTestPeer::Busy(*window)); }));
        emulator->ClearTrace();
    }

    void AssignAToB()
    {
        Record(0, kSlotA) = {kActionSingleKey, 0, 0x30, 0, 0};
        Profiles().SetPendingChanges(true);
    }
    QByteArray DescriptorOfA() const { return DumpKeyTable(0).mid(3 * kIndexA, 3); }
    bool WorkerBusy() const { return !SerialWorkerTestPeer::Idle(keyboard->Worker()); }
    // "(" for every begin report the keyboard got, ")" for every end.
    QString Brackets() const
    {
        QString brackets;
        for (const QJsonObject& line : emulator->Trace()) {
            const QByteArray report = QByteArray::fromHex(line.value("hex").toString().toLatin1());
            if (line.value("kind").toString() == u"out" && report.size() > 3 && (report[3] == 1 || report[3] == 2))
                brackets += report[3] == 1 ? u'(' : u')';
        }
        return brackets;
    }
};

TEST_F(KeyboardWorkerUiTest, TheWindowStaysResponsiveAndShowsTheBusyPictureAndProgressWhileApplying)
{
    AssignAToB();
    QWidget& busy = *window->Control(MainId::kBusy);
    PaintCounter painted;
    window->installEventFilter(&painted);
    ShownCounter progressShown;
    const_cast<QProgressBar&>(CTesselDlgTestPeer::Busy(*window).Progress()).installEventFilter(&progressShown);

    // Another program's series keeps the apply waiting, however fast the machine: the window must go on
    // all the same.
    SeriesHolder other;
    QElapsedTimer since;
    since.start();
    Click(MainId::kApply);
    EXPECT_TRUE(busy.isVisible()) << "the busy picture shows as soon as the apply is handed over";
    ASSERT_TRUE(WorkerBusy());

    auto timerRan = std::make_shared<bool>(false);
    QTimer::singleShot(0, window.get(), [timerRan] { *timerRan = true; });
    const int paintsBefore = painted.paints;
    window->update();
    EXPECT_TRUE(WaitUntil([&] { return *timerRan && painted.paints > paintsBefore; }))
        << "it repaints and handles queued events";
    const int firstFrame = CTesselDlgTestPeer::Busy(*window).Frame();
    Click(MainId::kSwitch);
    EXPECT_TRUE(window->Picture().SwitchMode()) << "a click is handled during the apply";
    EXPECT_TRUE(WaitUntil([&] { return CTesselDlgTestPeer::Busy(*window).Frame() != firstFrame; }))
        << "the picture turns";
    // Past half a second the series that then runs shows how far it got.
    EXPECT_TRUE(WaitUntil([&] { return since.elapsed() > 600; }));
    EXPECT_TRUE(WorkerBusy()) << "all of the above happened while the apply was still to be sent";
    other.Release();

    ASSERT_TRUE(WaitSeriesDone());
    EXPECT_EQ(DescriptorOfA(), kDescriptorOfB);
    EXPECT_FALSE(Profiles().HasPendingChanges());
    EXPECT_GE(progressShown.shows, 1) << "a series of over half a second shows its progress";
    EXPECT_EQ(CTesselDlgTestPeer::Busy(*window).Progress().value(),
              CTesselDlgTestPeer::Busy(*window).Progress().maximum());
    EXPECT_TRUE(WaitUntil([&] { return !busy.isVisible(); }));
}

TEST_F(KeyboardWorkerUiTest, ASecondSeriesOfTheKeysIsRefusedWhileOneRuns)
{
    AssignAToB();
    Click(MainId::kApply);
    ASSERT_TRUE(Profiles().KeySeriesRunning());
    Click(MainId::kProfile2);
    Click(MainId::kApply);
    prompts.QueueYesNo(true);
    Click(MainId::kDefault);

    ASSERT_TRUE(WaitSeriesDone());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Brackets(), "()") << "one series reached the keyboard";
    EXPECT_EQ(CurrentProfile(), 0);
    EXPECT_EQ(Dump().value("active_profile").toInt(-1), 0);
    EXPECT_EQ(Record(0, kSlotA).type, kActionSingleKey) << "Default did not clear the keys";
    EXPECT_EQ(prompts.UnusedAnswers(), 1u) << "Default did not even ask";
    window->show();
    ASSERT_TRUE(WaitUntil([&] { return !prompts.ShownPrompts().empty(); })) << "the profile click was answered";
    EXPECT_EQ(prompts.ShownPrompts()[0].text, LoadText(u"MAIN_PROFILE_WHILE_BUSY_PROMPT"));
}

TEST_F(KeyboardWorkerUiTest, AnExitDuringAnApplyWaitsForTheWholeSeries)
{
    AssignAToB();
    Click(MainId::kApply);
    ASSERT_TRUE(WaitUntil([&] { return Brackets().startsWith(u'('); })) << "the series has begun";

    window->ExitCommand();
    EXPECT_FALSE(WorkerBusy());
    EXPECT_EQ(Brackets(), "()") << "the series was ended, not cut off";
    EXPECT_EQ(DescriptorOfA(), kDescriptorOfB);
}

}  // namespace
