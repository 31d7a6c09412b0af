// The window's messages about its keyboard jobs: shown at once over a shown window, kept while it is
// hidden and shown, each once and in order, when it is next shown. A notice withdrawn while it waits is
// never shown.
#include "AppTestSupport.h"

#include "app/WindowMessages.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The shown texts in the order they were shown.
std::vector<QString> Texts(const ScriptedPrompts& prompts)
{
    std::vector<QString> texts;
    for (const auto& shown : prompts.ShownPrompts())
        texts.push_back(shown.text);
    return texts;
}

TEST(WindowMessagesTest, MessagesForAHiddenWindowWaitUntilItShowsEachOnce)
{
    ScriptedPrompts prompts;
    QWidget window;
    WindowMessages messages(prompts, window);

    // Three messages for a hidden window, one of them a repeat. Only two are later shown, each at
    // its first place.
    messages.Message(QStringLiteral("not taken"));
    messages.Message(QStringLiteral("not read"));
    messages.Message(QStringLiteral("not taken"));
    prompts.QueueYesNo(true);
    // A question needs its answer at once, so it is shown even while the window is hidden.
    EXPECT_TRUE(messages.AskYesNo(QStringLiteral("sure?"))) << "a question is never held";
    EXPECT_EQ(Texts(prompts), std::vector<QString>{QStringLiteral("sure?")});

    window.show();
    ASSERT_TRUE(WaitUntil([&] { return prompts.ShownPrompts().size() == 3; }));
    EXPECT_EQ(Texts(prompts),
              (std::vector<QString>{QStringLiteral("sure?"), QStringLiteral("not taken"), QStringLiteral("not read")}));

    // Over a visible window a message is shown at once, not queued.
    messages.Message(QStringLiteral("shown at once"));
    EXPECT_EQ(Texts(prompts).back(), QStringLiteral("shown at once"));
    window.hide();
    window.show();
    // A zero-delay timer runs after the events already queued, so once the marker is set any held
    // message would have been shown. The count staying at 4 shows that hiding and showing again
    // replays nothing.
    bool marker = false;
    QTimer::singleShot(0, &window, [&marker] { marker = true; });
    ASSERT_TRUE(WaitUntil([&] { return marker; }));
    EXPECT_EQ(prompts.ShownPrompts().size(), 4u) << "nothing is shown twice";
}

TEST(WindowMessagesTest, ANoticeWaitsForAHiddenWindowUnlessWithdrawnMeanwhile)
{
    ScriptedPrompts prompts;
    QWidget window;
    WindowMessages messages(prompts, window);
    const QString failed = QStringLiteral("not read");
    // Shows the window, lets pending events run, then returns the notices still standing.
    const auto shownAfterShow = [&] {
        window.show();
        bool marker = false;
        QTimer::singleShot(0, &window, [&marker] { marker = true; });
        EXPECT_TRUE(WaitUntil([&] { return marker; }));
        return prompts.StandingNotices();
    };

    messages.ShowNotice(failed);
    messages.ShowNotice(failed);
    // One withdrawal cancels a notice that was requested twice.
    messages.WithdrawNotice(failed);
    EXPECT_TRUE(shownAfterShow().empty());
    EXPECT_TRUE(prompts.ShownPrompts().empty()) << "the withdrawn notice was never shown";

    window.hide();
    // The notice and a message with the same text are kept apart. The notice is shown once, first,
    // because it was asked for first.
    messages.ShowNotice(failed);
    messages.Message(failed);
    messages.ShowNotice(failed);
    EXPECT_EQ(shownAfterShow(), std::set<QString>{failed});
    ASSERT_EQ(prompts.ShownPrompts().size(), 2u) << "the notice once, and the message beside it";
    EXPECT_EQ(prompts.ShownPrompts()[0].kind, ScriptedPrompts::Kind::Notice);
    EXPECT_EQ(prompts.ShownPrompts()[1].kind, ScriptedPrompts::Kind::Message);

    // Withdrawing after the notice was shown takes it down from the prompts' standing notices.
    messages.WithdrawNotice(failed);
    EXPECT_TRUE(prompts.StandingNotices().empty()) << "a shown notice is withdrawn from the prompts";
}

}  // namespace
