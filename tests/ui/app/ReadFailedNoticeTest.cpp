// The window over a keyboard that comes and goes: every read of its profiles that fails says so, but as
// one notice that nothing waits for, and the next read that succeeds takes it away.
#include "AppTestSupport.h"

#include "device/CommandSet.h"
#include "model/PresenceThread.h"
#include "storage/Localisation.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class ReadFailedNoticeTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        StartKeyboard(KeyboardOptions());
        StartWindow();
        ASSERT_TRUE(WaitStartedWith(1));
        ASSERT_TRUE(WaitUntil([&] { return window->isVisible(); }));
    }
    virtual QStringList KeyboardOptions() const { return {}; }

    static QString ReadFailed() { return LoadText(u"MAIN_READ_FAILED_PROMPT"); }

    // What was said about the failed reads, of `kind`.
    int Said(ScriptedPrompts::Kind kind) const
    {
        int said = 0;
        for (const auto& shown : prompts.ShownPrompts())
            said += shown.kind == kind && shown.text == ReadFailed() ? 1 : 0;
        return said;
    }

    // The read the window makes on an arrival, cut short by a report that fails (as often as the link
    // tries it).
    void ReadThatFails()
    {
        ASSERT_TRUE(Control({"fault", "status-ff", "3"}));
        Profiles().SyncFromKeyboard();
        ASSERT_TRUE(WaitSeriesDone());
    }
};

TEST_F(ReadFailedNoticeTest, ManyFailedReadsStandAsOneNoticeThatAGoodReadTakesAway)
{
    for (int i = 0; i < 20; ++i)
        ReadThatFails();
    EXPECT_EQ(Said(ScriptedPrompts::Kind::Message), 0) << "no box that waits for its OK";
    EXPECT_EQ(Said(ScriptedPrompts::Kind::Notice), 20) << "every failed read is said";
    EXPECT_EQ(prompts.StandingNotices(), std::set<QString>{ReadFailed()});

    Profiles().SyncFromKeyboard();
    ASSERT_TRUE(WaitSeriesDone());
    EXPECT_TRUE(prompts.StandingNotices().empty()) << "the keyboard was read after all";

    ReadThatFails();
    EXPECT_EQ(prompts.StandingNotices(), std::set<QString>{ReadFailed()}) << "a later failure is said again";
}

class FlappingKeyboardTest : public ReadFailedNoticeTest {
protected:
    // 20 ms a reply: the read of the key tables lasts long enough to pull the keyboard out in the middle.
    QStringList KeyboardOptions() const override { return {"--latency-us", "20000"}; }

    bool ReadingKeyTables() const
    {
        for (const QJsonObject& line : emulator->Trace()) {
            const QByteArray report = QByteArray::fromHex(line.value("hex").toString().toLatin1());
            if (line.value("kind").toString() == u"out" && report.size() > 3 && report[3] == kCmdReadKeyTable)
                return true;
        }
        return false;
    }
};

// Each arrival is pulled out while its profiles are read, and the window is opened again every time the
// keyboard is back (a removal hides it): what the last cut-short read said shows each time, but never as a
// box waiting for an OK, and once the keyboard stays and its arrival was read, no notice is left.
TEST_F(FlappingKeyboardTest, ArrivalsCutShortLeaveNoNoticeOnceTheKeyboardStays)
{
    ASSERT_TRUE(Control({"unplug"}));
    ASSERT_TRUE(WaitUntil([&] { return keyboard->Presence().Presence() == 0; }));
    for (int i = 0; i < 6; ++i) {
        emulator->ClearTrace();
        ASSERT_TRUE(Control({"plug"}));
        ASSERT_TRUE(WaitUntil([&] { return ReadingKeyTables(); }));
        window->OnOpen();
        ASSERT_TRUE(Control({"unplug"}));
        ASSERT_TRUE(WaitUntil([&] { return keyboard->Presence().Presence() == 0 && !Profiles().KeySeriesRunning(); }));
    }
    EXPECT_EQ(Said(ScriptedPrompts::Kind::Message), 0);
    EXPECT_GE(Said(ScriptedPrompts::Kind::Notice), 1) << "no read was cut short";

    ASSERT_TRUE(Control({"plug"}));
    ASSERT_TRUE(WaitStartedWith(1));
    ASSERT_TRUE(WaitSeriesDone());
    window->OnOpen();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(prompts.StandingNotices().empty());
    EXPECT_EQ(Said(ScriptedPrompts::Kind::Message), 0);
}

}  // namespace
