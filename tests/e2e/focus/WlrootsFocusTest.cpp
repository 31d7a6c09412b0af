// The wlroots watcher against a real compositor: a headless sway with windows of the test's own, the focus
// moved with swaymsg as a user's keys would move it.
#include "HeadlessSway.h"
#include "focus/WlrootsFocusSource.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>
#include <wayland-server-core.h>

namespace {

constexpr int kWaitMs = 20000;

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "wlroots_focus_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// Waits until the watcher's latest report names the app id.
bool WaitForReport(const QSignalSpy& reports, const QString& appId)
{
    return QTest::qWaitFor(
        [&] { return !reports.isEmpty() && reports.last().first().value<FocusedWindow>().appId == appId; }, kWaitMs);
}

class WlrootsFocusTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        if (!sway_.Problem().isEmpty())
            GTEST_SKIP() << sway_.Problem().toStdString();
        ASSERT_FALSE(sway_.WaylandDisplay().isEmpty());
        qputenv("WAYLAND_DISPLAY", sway_.WaylandDisplay().toUtf8());
    }
    void TearDown() override { qunsetenv("WAYLAND_DISPLAY"); }

    // A window of the test's own, once sway has focused it (a new window takes the focus).
    std::unique_ptr<SwayTestWindow> OpenWindow(const QString& appId, const QString& title,
                                               const QString& secondTitle = {})
    {
        auto window = std::make_unique<SwayTestWindow>(sway_, appId, title, secondTitle);
        return sway_.WaitForFocus(appId, kWaitMs) ? std::move(window) : nullptr;
    }

    HeadlessSway sway_;
};

TEST_F(WlrootsFocusTest, ReportsTheFocusedWindowAtStartAndEachFocusMove)
{
    const auto editor = OpenWindow(QStringLiteral("org.tessel.test.Editor"), QStringLiteral("notes.txt"));
    const auto game = OpenWindow(QStringLiteral("org.tessel.test.Game"), QStringLiteral("Level 1"));
    ASSERT_TRUE(editor && game);

    WlrootsFocusSource source;
    QSignalSpy reports(&source, &FocusSource::FocusChanged);
    ASSERT_TRUE(source.Start()) << source.Problem().toStdString();
    EXPECT_TRUE(source.Problem().isEmpty());
    ASSERT_TRUE(WaitForReport(reports, QStringLiteral("org.tessel.test.Game")));
    EXPECT_EQ(reports.first().first().value<FocusedWindow>(),
              (FocusedWindow{QStringLiteral("org.tessel.test.Game"), QStringLiteral("Level 1")}));

    const QList<FocusedWindow> open = source.OpenWindows();
    EXPECT_TRUE(open.contains(FocusedWindow{QStringLiteral("org.tessel.test.Editor"), QStringLiteral("notes.txt")}));
    EXPECT_TRUE(open.contains(FocusedWindow{QStringLiteral("org.tessel.test.Game"), QStringLiteral("Level 1")}));

    for (const QString& appId : {QStringLiteral("org.tessel.test.Editor"), QStringLiteral("org.tessel.test.Game"),
                                 QStringLiteral("org.tessel.test.Editor")}) {
        ASSERT_TRUE(sway_.Command(QStringLiteral("[app_id=\"%1\"] focus").arg(appId)));
        ASSERT_TRUE(WaitForReport(reports, appId)) << appId.toStdString();
    }
    // One report per move: the other window losing the focus is not a report of its own.
    EXPECT_EQ(reports.size(), 4);
}

TEST_F(WlrootsFocusTest, ReportsTheFocusedWindowsNewTitleAndNotAnotherWindows)
{
    const auto background =
        OpenWindow(QStringLiteral("org.tessel.test.Mail"), QStringLiteral("Inbox"), QStringLiteral("Inbox (1)"));
    const auto player =
        OpenWindow(QStringLiteral("org.tessel.test.Player"), QStringLiteral("Paused"), QStringLiteral("Playing"));
    ASSERT_TRUE(background && player);

    WlrootsFocusSource source;
    QSignalSpy reports(&source, &FocusSource::FocusChanged);
    ASSERT_TRUE(source.Start()) << source.Problem().toStdString();
    ASSERT_TRUE(WaitForReport(reports, QStringLiteral("org.tessel.test.Player")));

    // The window behind retitles first: had that been reported, it would come before the focused one's.
    ASSERT_TRUE(background->Retitle());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return source.OpenWindows().contains(
                FocusedWindow{QStringLiteral("org.tessel.test.Mail"), QStringLiteral("Inbox (1)")});
        },
        kWaitMs));
    ASSERT_TRUE(player->Retitle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == 2; }, kWaitMs));
    EXPECT_EQ(reports.last().first().value<FocusedWindow>(),
              (FocusedWindow{QStringLiteral("org.tessel.test.Player"), QStringLiteral("Playing")}));
}

// The compositor ends under a running watcher: the broken connection is said, and the watcher stays usable.
TEST(WlrootsFocusProblemTest, ACompositorThatEndsIsAProblem)
{
    EnsureApplication();
    auto sway = std::make_unique<HeadlessSway>();
    if (!sway->Problem().isEmpty())
        GTEST_SKIP() << sway->Problem().toStdString();
    qputenv("WAYLAND_DISPLAY", sway->WaylandDisplay().toUtf8());
    WlrootsFocusSource source;
    ASSERT_TRUE(source.Start()) << source.Problem().toStdString();
    sway.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !source.Problem().isEmpty(); }, kWaitMs));
    EXPECT_TRUE(source.Problem().contains(QStringLiteral("broke"))) << source.Problem().toStdString();
    EXPECT_TRUE(source.OpenWindows().isEmpty());
    qunsetenv("WAYLAND_DISPLAY");
}

TEST(WlrootsFocusProblemTest, NoCompositorIsAProblem)
{
    EnsureApplication();
    QTemporaryDir nowhere;
    qputenv("WAYLAND_DISPLAY", (nowhere.path() + QStringLiteral("/wayland-0")).toUtf8());
    WlrootsFocusSource source;
    EXPECT_FALSE(source.Start());
    EXPECT_TRUE(source.Problem().contains(QStringLiteral("WAYLAND_DISPLAY")));
    qunsetenv("WAYLAND_DISPLAY");
}

// A compositor that offers no globals at all, as one without the protocol would to this watcher.
TEST(WlrootsFocusProblemTest, ACompositorWithoutTheProtocolIsAProblem)
{
    EnsureApplication();
    QTemporaryDir folder;
    const QByteArray socket = (folder.path() + QStringLiteral("/bare-compositor")).toUtf8();
    wl_display* server = wl_display_create();
    ASSERT_EQ(wl_display_add_socket(server, socket.constData()), 0);
    std::thread serving([server] { wl_display_run(server); });

    qputenv("WAYLAND_DISPLAY", socket);
    WlrootsFocusSource source;
    const bool started = source.Start();
    const QString problem = source.Problem();
    qunsetenv("WAYLAND_DISPLAY");
    wl_display_terminate(server);
    serving.join();
    wl_display_destroy(server);

    EXPECT_FALSE(started);
    EXPECT_TRUE(problem.contains(QStringLiteral("foreign-toplevel"))) << problem.toStdString();
}

}  // namespace
