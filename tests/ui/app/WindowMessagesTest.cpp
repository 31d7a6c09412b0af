// The window's messages about its keyboard jobs: shown at once over a shown window, kept while it is
// hidden and shown, each once and in order, when it is next shown.
#include "AppTestSupport.h"

#include "app/WindowMessages.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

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

    messages.Message(QStringLiteral("not taken"));
    messages.Message(QStringLiteral("not read"));
    messages.Message(QStringLiteral("not taken"));
    prompts.QueueYesNo(true);
    EXPECT_TRUE(messages.AskYesNo(QStringLiteral("sure?"))) << "a question is never held";
    EXPECT_EQ(Texts(prompts), std::vector<QString>{QStringLiteral("sure?")});

    window.show();
    ASSERT_TRUE(WaitUntil([&] { return prompts.ShownPrompts().size() == 3; }));
    EXPECT_EQ(Texts(prompts), (std::vector<QString>{QStringLiteral("sure?"), QStringLiteral("not taken"),
                                                    QStringLiteral("not read")}));

    messages.Message(QStringLiteral("shown at once"));
    EXPECT_EQ(Texts(prompts).back(), QStringLiteral("shown at once"));
    window.hide();
    window.show();
    bool marker = false;
    QTimer::singleShot(0, &window, [&marker] { marker = true; });
    ASSERT_TRUE(WaitUntil([&] { return marker; }));
    EXPECT_EQ(prompts.ShownPrompts().size(), 4u) << "nothing is shown twice";
}

}  // namespace
