// The real desktop path on an X server of the test's own: keys that xdotool types into the key editor of
// the window come through Qt's xcb platform into the recorder, and after OK and the window's Apply the
// emulated keyboard holds them in its macro.
#include "KeyEditorFixture.h"

#include "ChildProcess.h"
#include "OwnXServer.h"

#include <QApplication>
#include <QStandardPaths>

#include <memory>

namespace {

QString Xdotool()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdotool"));
}

class XcbApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty() || Xdotool().isEmpty())
            GTEST_SKIP() << "needs Xvfb and xdotool";
        m_server = std::make_unique<OwnXServer>(xvfb);
        ASSERT_FALSE(m_server->Display().isEmpty()) << "Xvfb did not start";
        // Neither the desktop's display nor its session bus, where the xcb platform would look for a theme
        // and accessibility.
        qputenv("DISPLAY", m_server->Display().toLatin1());
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        // The test main chose the offscreen platform for every ui test; these need the X server's.
        static int argc = 3;
        static char name[] = "app_xcb_tests";
        static char option[] = "-platform";
        static char platform[] = "xcb";
        static char* argv[] = {name, option, platform, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override
    {
        m_app.reset();
        m_server.reset();
    }

private:
    std::unique_ptr<OwnXServer> m_server;
    std::unique_ptr<QApplication> m_app;
};

const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new XcbApplicationEnvironment);

using KeyEditorXcbTest = KeyEditorFixture;

TEST_F(KeyEditorXcbTest, KeysTypedIntoTheEditorReachTheKeyboardsMacro)
{
    OpenFor(kButtonG1);
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    AddMacro();
    ClickEditor(kRecord);
    ASSERT_TRUE(recorder.IsRecording());
    const ProcessResult typed = RunProcess(Xdotool(), {QStringLiteral("key"), QStringLiteral("a"), QStringLiteral("b")});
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
