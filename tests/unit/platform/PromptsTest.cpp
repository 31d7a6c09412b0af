/*
 * Tests two prompt implementations against their expected output. StderrPrompts writes each prompt
 * as one line to the given stream, answers every yes/no question with the answer fixed at
 * construction, and cancels every file dialog. ScriptedPrompts answers from queued answers and
 * records each prompt it was shown, in order.
 */
#include "platform/StderrPrompts.h"

#include "ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(StderrPromptsTest, WritesEveryPromptAndAnswersAsTold)
{
    for (const bool answerYes : {false, true}) {
        std::ostringstream out;
        StderrPrompts prompts(answerYes, out);
        prompts.Message(QStringLiteral("No keyboard found."));
        // With a caption, the caption comes first followed by a colon, as in "Import: Bad file".
        prompts.Message(QStringLiteral("Bad file"), QStringLiteral("Import"));
        EXPECT_EQ(prompts.AskYesNo(QStringLiteral("Restore the defaults?")), answerYes);
        EXPECT_EQ(prompts.OpenFile({QStringLiteral("Restore"), QStringLiteral("/tmp"), QString(), QString()}), "");
        EXPECT_EQ(prompts.SaveFile({QStringLiteral("Back up"), QStringLiteral("/tmp"), QString(), QString()}), "");
        const std::string answer = answerYes ? "yes" : "no";
        EXPECT_EQ(out.str(), "No keyboard found.\n"
                             "Import: Bad file\n"
                             "Restore the defaults? [answered " +
                                 answer +
                                 "]\n"
                                 "Restore: no file chosen (file dialogs need the window)\n"
                                 "Back up: no file chosen (file dialogs need the window)\n");
    }
}

TEST(ScriptedPromptsTest, AnswersFromTheQueueAndRecordsWhatWasShown)
{
    ScriptedPrompts prompts;
    // Yes/no answers and file answers go in separate queues; each prompt of a kind takes the next
    // answer of that kind.
    prompts.QueueYesNo(true);
    prompts.QueueFile(QStringLiteral("/tmp/a.tsp"));

    EXPECT_TRUE(prompts.AskYesNo(QStringLiteral("Apply first?")));
    const FileDialogRequest request{QStringLiteral("Restore"), QStringLiteral("/home"), QStringLiteral("(*.tsp)"),
                                    QStringLiteral("tsp")};
    EXPECT_EQ(prompts.OpenFile(request), "/tmp/a.tsp");
    prompts.Message(QStringLiteral("Done"), QStringLiteral("Caption"));
    // Once a queue is empty, a question answers No and a file dialog gives an empty path.
    EXPECT_FALSE(prompts.AskYesNo(QStringLiteral("Unscripted question"))) << "No is preselected";
    EXPECT_EQ(prompts.SaveFile(request), "") << "an unscripted dialog is cancelled";
    // Zero unused answers shows that every queued answer was taken.
    EXPECT_EQ(prompts.UnusedAnswers(), 0u);

    using Kind = ScriptedPrompts::Kind;
    const auto& shown = prompts.ShownPrompts();
    // Unscripted prompts are recorded too, so there are five in the order shown.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].kind, Kind::YesNo);
    EXPECT_EQ(shown[0].text, "Apply first?");
    EXPECT_EQ(shown[1].kind, Kind::OpenFile);
    EXPECT_EQ(shown[1].dialog.filter, "(*.tsp)");
    EXPECT_EQ(shown[1].dialog.defaultSuffix, "tsp");
    EXPECT_EQ(shown[2].kind, Kind::Message);
    EXPECT_EQ(shown[2].caption, "Caption");
    EXPECT_EQ(shown[3].kind, Kind::YesNo);
    EXPECT_EQ(shown[4].kind, Kind::SaveFile);
    EXPECT_EQ(shown[4].caption, "Restore");
}

}  // namespace
