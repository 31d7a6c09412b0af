// The keyboard's profile following the focused application, against the emulated keyboard: a watcher of
// the test's own reports the focus as a desktop would.
#include "AppTestSupport.h"
#include "CTesselDlgTestPeer.h"

#include "app/FocusSwitcher.h"
#include "lighting/panel/LightingPanel.h"
#include "skin/MainIds.h"
#include "model/ConfigBlock.h"
#include "model/FocusRules.h"
#include "platform/SettingsStore.h"
#include "skin/CPngButton.h"
#include "storage/Localisation.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kSlotA = 0x1E;
constexpr int kIndexA = 64;  // A's place in the keyboard's key table
const QByteArray kDescriptorOfB = QByteArray::fromHex("020205");
// How fast a hand goes through windows with Alt-Tab.
constexpr int kAltTabPaceMs = 40;

class FakeFocusSource final : public FocusSource {
public:
    bool Start() override { return true; }
    QString Problem() const override { return {}; }
    QList<FocusedWindow> OpenWindows() const override { return {}; }
    void Focus(const QString& appId, const QString& title = {}) { emit FocusChanged({appId, title}); }
};

class FocusSwitchingTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        QFile::remove(ApplicationStoreFile());
        FocusRules rules;
        rules.rules = {{QStringLiteral("game"), QString(), 3}, {QStringLiteral("editor"), QString(), 2}};
        ASSERT_TRUE(SaveFocusRules(rules));
        StartKeyboard();
        StartWindow(true);
        ASSERT_TRUE(WaitStartedWith(1));
        ASSERT_EQ(ActiveProfile(), 0);
        auto source = std::make_unique<FakeFocusSource>();
        focus = source.get();
        Switcher().Watch(std::move(source));
    }

    FocusSwitcher& Switcher() { return *window->FocusSwitching(); }
    int ActiveProfile() const { return Dump().value("active_profile").toInt(-1); }
    // Reports the focus and waits until it settled and the keyboard did what it asked.
    [[nodiscard]] bool FocusAndSettle(const QString& appId, const QString& title = {})
    {
        QSignalSpy settled(&Switcher(), &FocusSwitcher::FocusSettled);
        focus->Focus(appId, title);
        return WaitUntil([&] { return settled.count() > 0; }) && WaitSeriesDone() && Settle();
    }
    QByteArray DescriptorOfA(int profile) const { return DumpKeyTable(profile).mid(3 * kIndexA, 3); }
    QLabel& StatusLine() { return CTesselDlgTestPeer::Lighting(*window).StatusLine(); }

    FakeFocusSource* focus = nullptr;
};

TEST_F(FocusSwitchingTest, TheRuleOfTheSettledFocusSwitchesTheKeyboard)
{
    ASSERT_TRUE(FocusAndSettle("game"));
    EXPECT_EQ(ActiveProfile(), 2);
    EXPECT_TRUE(window->Button(MainId::kProfile3)->IsChecked());
    ASSERT_TRUE(FocusAndSettle("Editor", "notes.txt"));
    EXPECT_EQ(ActiveProfile(), 1);
    // No rule and no no-match profile: the keyboard stays as it is.
    ASSERT_TRUE(FocusAndSettle("xterm"));
    EXPECT_EQ(ActiveProfile(), 1);
    EXPECT_TRUE(prompts.ShownPrompts().empty());
}

TEST_F(FocusSwitchingTest, ABurstOfFocusChangesMakesOneSwitchToTheLast)
{
    QSignalSpy shown(&Profiles(), &ProfilePanel::ProfileShown);
    QSignalSpy settled(&Switcher(), &FocusSwitcher::FocusSettled);
    // Alt-Tab through the windows at a user's pace, the events handled between the reports, each long
    // before the settle time is over.
    QElapsedTimer sinceLast;
    for (const char* appId : {"game", "editor", "game", "xterm", "game", "editor"}) {
        if (sinceLast.isValid()) {
            QTest::qWait(kAltTabPaceMs);
            ASSERT_LT(sinceLast.elapsed(), FocusSwitcher::kSettleTime.count()) << "the machine stalled the burst";
        }
        sinceLast.start();
        focus->Focus(QString::fromLatin1(appId));
    }
    ASSERT_TRUE(WaitUntil([&] { return settled.count() > 0; }) && WaitSeriesDone() && Settle());
    EXPECT_EQ(settled.count(), 1);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown[0][0].toInt(), 1);
    EXPECT_EQ(ActiveProfile(), 1);
}

TEST_F(FocusSwitchingTest, UnappliedKeyChangesHoldTheSwitchUntilApplied)
{
    Record(0, kSlotA) = {kActionSingleKey, 0, 0x30, 0, 0};
    Profiles().SetPendingChanges(true);
    ASSERT_TRUE(FocusAndSettle("game"));
    EXPECT_EQ(Switcher().Waiting(), 3);
    EXPECT_EQ(ActiveProfile(), 0);
    EXPECT_TRUE(StatusLine().isVisibleTo(window.get()));
    EXPECT_TRUE(StatusLine().text().contains('3')) << StatusLine().text().toStdString();

    // The edit belongs to the profile it was made in: it is written there, and the switch follows.
    Click(MainId::kApply);
    ASSERT_TRUE(WaitUntil([&] { return ActiveProfile() == 2; }));
    ASSERT_TRUE(WaitSeriesDone());
    EXPECT_EQ(DescriptorOfA(0), kDescriptorOfB);
    EXPECT_FALSE(Switcher().Waiting());
    EXPECT_FALSE(StatusLine().isVisibleTo(window.get()));
    EXPECT_TRUE(prompts.ShownPrompts().empty());
}

TEST_F(FocusSwitchingTest, TheOpenKeyEditorHoldsTheSwitchUntilItCloses)
{
    QDialog editor;
    editor.show();
    window->SetSecondaryDialogs(nullptr, &editor);
    ASSERT_TRUE(FocusAndSettle("editor"));
    EXPECT_EQ(Switcher().Waiting(), 2);
    EXPECT_EQ(ActiveProfile(), 0);

    editor.reject();
    ASSERT_TRUE(WaitUntil([&] { return ActiveProfile() == 1; }));
    EXPECT_FALSE(Switcher().Waiting());
}

TEST_F(FocusSwitchingTest, ASwitchByHandStandsUntilTheFocusMoves)
{
    ASSERT_TRUE(FocusAndSettle("game", "level 1"));
    ASSERT_EQ(ActiveProfile(), 2);
    Click(MainId::kProfile1);
    ASSERT_TRUE(WaitSeriesDone());
    ASSERT_EQ(ActiveProfile(), 0);

    // The game's title changes: the same application, the same rule.
    ASSERT_TRUE(FocusAndSettle("game", "level 2"));
    EXPECT_EQ(ActiveProfile(), 0);
    // The focus moves on and comes back: the rules apply again.
    ASSERT_TRUE(FocusAndSettle("editor"));
    EXPECT_EQ(ActiveProfile(), 1);
    ASSERT_TRUE(FocusAndSettle("game"));
    EXPECT_EQ(ActiveProfile(), 2);
}

TEST_F(FocusSwitchingTest, ASwitchByHandDropsTheOneWaiting)
{
    QDialog editor;
    editor.show();
    window->SetSecondaryDialogs(nullptr, &editor);
    ASSERT_TRUE(FocusAndSettle("game"));
    ASSERT_EQ(Switcher().Waiting(), 3);
    // tesselctl switched meanwhile: the window reads the keyboard again, which also closes the editor, so
    // nothing holds a switch any more.
    window->SyncProfileFromKeyboard();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(Switcher().Waiting());
    ASSERT_TRUE(WaitSeriesDone() && Settle());
    EXPECT_EQ(ActiveProfile(), 0);
}

TEST_F(FocusSwitchingTest, SwitchingTurnedOffOrRulesReadAgainAreFollowed)
{
    FocusRules rules = Switcher().Rules();
    rules.switchingChoice = false;
    ASSERT_TRUE(Switcher().ChangeRules(rules));
    ASSERT_TRUE(FocusAndSettle("game"));
    EXPECT_EQ(ActiveProfile(), 0);

    // tesselctl's change: the settings say otherwise, and the window reads them again.
    rules.switchingChoice.reset();
    rules.rules = {{QStringLiteral("xterm"), QString(), 2}};
    ASSERT_TRUE(SaveFocusRules(rules));
    Switcher().ReloadRules();
    ASSERT_TRUE(FocusAndSettle("xterm"));
    EXPECT_EQ(ActiveProfile(), 1);
}

}  // namespace
