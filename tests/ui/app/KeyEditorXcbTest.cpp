// The real desktop path on an X server of the test's own: keys that xdotool types into the key editor of
// the window come through Qt's xcb platform into the recorder, and after OK and the window's Apply the
// emulated keyboard holds them in its macro.
#include "KeyEditorFixture.h"

#include "ChildProcess.h"
#include "OwnXServer.h"

#include <QGuiApplication>
#include <QStandardPaths>

#include <memory>

namespace {

QString Xvfb()
{
    return OwnXServer::Program();
}

QString Xdotool()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdotool"));
}

// The test main chose the offscreen platform for every ui test, and the application object is made before
// the first test; this one needs an X server of its own by then.
class OwnDisplay final : public testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const testing::UnitTest&) override
    {
        if (Xvfb().isEmpty() || Xdotool().isEmpty())
            return;
        m_server = std::make_unique<OwnXServer>(Xvfb());
        if (m_server->Display().isEmpty())
            return;
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", m_server->Display().toLatin1());
        // Not the desktop's session bus either, where the xcb platform would look for a theme and
        // accessibility.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
    void OnTestProgramEnd(const testing::UnitTest&) override { m_server.reset(); }

private:
    std::unique_ptr<OwnXServer> m_server;
};

const bool kOwnDisplay = (testing::UnitTest::GetInstance()->listeners().Append(new OwnDisplay), true);

using KeyEditorXcbTest = KeyEditorFixture;

TEST_F(KeyEditorXcbTest, KeysTypedIntoTheEditorReachTheKeyboardsMacro)
{
    if (Xvfb().isEmpty() || Xdotool().isEmpty())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "Xvfb did not start";
    OpenFor(kButtonG1);
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    AddMacro();
    ClickEditor(kRecord);
    ASSERT_TRUE(recorder.IsRecording());
    const ProcessResult typed =
        RunProcess(Xdotool(), {QStringLiteral("key"), QStringLiteral("a"), QStringLiteral("b")});
    ASSERT_EQ(typed.exitCode, 0) << typed.err.toStdString();
    ASSERT_TRUE(WaitUntil([&] { return editor->Macros().Rows().Count() == 4; }));
    ClickEditor(kRecord);
    ClickEditor(kOk);
    ASSERT_FALSE(editor->isVisible());

    Click(MainId::kApply);
    ASSERT_TRUE(WaitSeriesDone());
    const QByteArray memory = MacroMemory();
    ASSERT_GE(memory.size(), 18 + 4 + 16);
    EXPECT_EQ(Word(memory, 4), 1);
    const int entry = Word(memory, 16);
    EXPECT_EQ(Word(memory, entry), 4);
    // Down A, up A, down B, up B, 50 ms apart (the delay option is off): kind 2, A and B by usage.
    EXPECT_EQ(memory.mid(entry + 4, 16).toHex(), QByteArray("05a0020405200204"
                                                            "05a0020500200205"));
}

}  // namespace
