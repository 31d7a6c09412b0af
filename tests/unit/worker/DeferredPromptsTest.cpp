// Messages of a job on the keyboard worker are kept and shown afterwards, in order; it can ask nothing.
#include "ScriptedPrompts.h"

#include "platform/DeferredPrompts.h"

#include <gtest/gtest.h>

namespace {

TEST(DeferredPromptsTest, KeepsMessagesUntilReplayedAndAnswersNoToEverything)
{
    DeferredPrompts deferred;
    deferred.Message("first", "caption");
    EXPECT_FALSE(deferred.AskYesNo("a question"));
    EXPECT_TRUE(deferred.OpenFile({}).isEmpty());
    EXPECT_TRUE(deferred.SaveFile({}).isEmpty());
    deferred.Message("second");

    ScriptedPrompts shown;
    deferred.Replay(shown);
    ASSERT_EQ(shown.ShownPrompts().size(), 2u);
    EXPECT_EQ(shown.ShownPrompts()[0].text, "first");
    EXPECT_EQ(shown.ShownPrompts()[0].caption, "caption");
    EXPECT_EQ(shown.ShownPrompts()[1].text, "second");

    deferred.Replay(shown);
    EXPECT_EQ(shown.ShownPrompts().size(), 2u) << "each message is shown once";
}

}  // namespace
