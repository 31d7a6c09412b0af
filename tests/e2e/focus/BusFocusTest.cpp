// The KDE and GNOME watchers on a session bus of the test's own: a stand-in KWin or GNOME Shell answers
// the watcher's questions from a thread of its own (the watcher asks with blocking calls), and the test
// calls org.tessel.FocusReports as the KWin script and the GNOME extension do.
#include "PrivateSessionBus.h"
#include "ChildProcess.h"
#include "focus/FocusReportsInterface.h"
#include "focus/GnomeFocusSource.h"
#include "focus/KdeFocusSource.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMutex>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kWaitMs = 20000;

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bus_focus_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

QString Packaged(const char* path)
{
    return QStringLiteral(TESSEL_SOURCE_DIR "/packaging/") + QLatin1String(path);
}

// The extension's folder as the build makes it for the package.
QString BuiltExtension(const char* uuid)
{
    return QStringLiteral(TESSEL_BUILD_DIR "/packaging/gnome-shell/") + QLatin1String(uuid);
}

}  // namespace

// KWin's scripting interface as far as the watcher uses it; it records what it was asked.
class FakeKwinScripting : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Scripting")
public:
    explicit FakeKwinScripting(bool alreadyLoaded) : loaded_(alreadyLoaded) {}

    QStringList Calls() const
    {
        QMutexLocker lock(&mutex_);
        return calls_;
    }
    QString LoadedPath() const
    {
        QMutexLocker lock(&mutex_);
        return loadedPath_;
    }

public slots:
    Q_SCRIPTABLE bool isScriptLoaded(const QString& name)
    {
        return Record(QStringLiteral("isScriptLoaded ") + name), loaded_;
    }
    Q_SCRIPTABLE bool unloadScript(const QString& name)
    {
        Record(QStringLiteral("unloadScript ") + name);
        return std::exchange(loaded_, false);
    }
    Q_SCRIPTABLE int loadScript(const QString& path, const QString& name)
    {
        Record(QStringLiteral("loadScript ") + name);
        QMutexLocker lock(&mutex_);
        loadedPath_ = path;
        return loaded_ ? -1 : (loaded_ = true, 7);
    }
    Q_SCRIPTABLE void start() { Record(QStringLiteral("start")); }

private:
    void Record(const QString& call)
    {
        QMutexLocker lock(&mutex_);
        calls_.append(call);
    }

    mutable QMutex mutex_;
    QStringList calls_;
    QString loadedPath_;
    bool loaded_;
};

// GNOME Shell's extensions interface: the state of each extension it knows.
class FakeShellExtensions : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.Extensions")
public:
    explicit FakeShellExtensions(QMap<QString, int> states) : states_(std::move(states)) {}

public slots:
    Q_SCRIPTABLE QVariantMap GetExtensionInfo(const QString& uuid)
    {
        if (!states_.contains(uuid))
            return {};
        return {{QStringLiteral("uuid"), uuid}, {QStringLiteral("state"), double(states_.value(uuid))}};
    }

private:
    QMap<QString, int> states_;
};

namespace {

class BusFocusTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        if (!bus_.Problem().isEmpty())
            GTEST_SKIP() << bus_.Problem().toStdString();
        desktopThread_.start();
    }
    void TearDown() override
    {
        for (const QString& name : connections_)
            QDBusConnection::disconnectFromBus(name);
        desktopThread_.quit();
        desktopThread_.wait();
        fakes_.clear();
    }

    // A connection of its own to the test's bus, as another process would have.
    QDBusConnection Connect(const QString& name)
    {
        connections_.append(name);
        return QDBusConnection::connectToBus(bus_.Address(), name);
    }

    // The desktop side: a connection owning `service`, with `fake` (moved to the desktop's thread, owned
    // by the test) at `path`.
    QDBusConnection StartDesktop(const QString& connectionName, const QString& service, const QString& path = {},
                                 QObject* fake = nullptr)
    {
        QDBusConnection desktop = Connect(connectionName);
        if (fake != nullptr) {
            fakes_.emplace_back(fake);
            fake->moveToThread(&desktopThread_);
            EXPECT_TRUE(desktop.registerObject(path, fake, QDBusConnection::ExportScriptableSlots));
        }
        EXPECT_TRUE(desktop.registerService(service));
        return desktop;
    }

    // Calls WindowFocused over `from` as the desktop's side would; the error name, empty when accepted.
    static QString Report(const QDBusConnection& from, const QString& appId, const QString& title)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QLatin1String(FocusReportsInterface::kService), QLatin1String(FocusReportsInterface::kPath),
            QStringLiteral("org.tessel.FocusReports"), QStringLiteral("WindowFocused"));
        call.setArguments({appId, title});
        QDBusPendingCall pending = from.asyncCall(call);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, kWaitMs))
            return QStringLiteral("no answer");
        return pending.isError() ? pending.error().name() : QString();
    }

    // Runs a harness of this folder in node, makes each call it prints over `desktop`, and expects the
    // source to report `expected` from them.
    void ExpectReplayedReports(FocusSource& source, const QDBusConnection& desktop, QStringList arguments,
                               const QList<FocusedWindow>& expected)
    {
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        if (node.isEmpty())
            GTEST_SKIP() << "needs node (Debian package nodejs) to run the desktop side's script";
        QSignalSpy reports(&source, &FocusSource::FocusChanged);
        arguments.first().prepend(QStringLiteral(TESSEL_SOURCE_DIR "/tests/e2e/focus/"));
        arguments.prepend(QStringLiteral("--experimental-vm-modules"));
        const ProcessResult run = RunProcess(node, arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), expected.size()) << run.out.toStdString();
        for (const QString& line : lines) {
            const QJsonArray call = QJsonDocument::fromJson(line.toUtf8()).array();
            ASSERT_EQ(call.size(), 6) << line.toStdString();
            QDBusMessage message = QDBusMessage::createMethodCall(call[0].toString(), call[1].toString(),
                                                                  call[2].toString(), call[3].toString());
            message.setArguments({call[4].toString(), call[5].toString()});
            QDBusPendingCall pending = desktop.asyncCall(message);
            ASSERT_TRUE(QTest::qWaitFor([&] { return pending.isFinished(); }, kWaitMs));
            ASSERT_FALSE(pending.isError()) << pending.error().message().toStdString();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == expected.size(); }, kWaitMs));
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_EQ(reports.at(i).first().value<FocusedWindow>(), expected.at(i));
    }

    PrivateSessionBus bus_;
    QThread desktopThread_;
    QStringList connections_;
    std::vector<std::unique_ptr<QObject>> fakes_;  // the desktop sides' objects, deleted once their thread ends
};

TEST_F(BusFocusTest, KwinLoadsThePackagedScriptReplacingAnEarlierRunsAndItsReportsArrive)
{
    auto* kwin = new FakeKwinScripting(/*alreadyLoaded=*/true);
    const QDBusConnection desktop =
        StartDesktop(QStringLiteral("kwin"), QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"), kwin);
    const QString installed = QStringLiteral(TESSEL_BIN_DIR "/kwin/focus-reports.js");
    {
        KdeFocusSource source(Connect(QStringLiteral("program")), installed);
        QSignalSpy reports(&source, &FocusSource::FocusChanged);
        ASSERT_TRUE(source.Start()) << source.Problem().toStdString();
        EXPECT_TRUE(source.Problem().isEmpty());
        EXPECT_EQ(kwin->Calls(),
                  (QStringList{QStringLiteral("isScriptLoaded tessel-focus-reports"),
                               QStringLiteral("unloadScript tessel-focus-reports"),
                               QStringLiteral("loadScript tessel-focus-reports"), QStringLiteral("start")}));
        // What KWin is given to run is the script the package ships.
        QFile loaded(kwin->LoadedPath());
        QFile shipped(Packaged("kwin/focus-reports.js"));
        ASSERT_TRUE(loaded.open(QIODevice::ReadOnly) && shipped.open(QIODevice::ReadOnly));
        EXPECT_EQ(loaded.readAll(), shipped.readAll());

        EXPECT_EQ(Report(desktop, QStringLiteral("org.kde.kate"), QStringLiteral("notes.txt — Kate")), QString());
        ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == 1; }, kWaitMs));
        EXPECT_EQ(reports.first().first().value<FocusedWindow>(),
                  (FocusedWindow{QStringLiteral("org.kde.kate"), QStringLiteral("notes.txt — Kate")}));
    }
    // The program's end takes its script out of KWin; the unload is sent without waiting for an answer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return kwin->Calls().size() == 5; }, kWaitMs));
    EXPECT_EQ(kwin->Calls().value(4), QStringLiteral("unloadScript tessel-focus-reports"));
}

// The script runs in node with a stand-in for KWin's objects; each call it makes is then made on the bus.
TEST_F(BusFocusTest, TheKwinScriptsCallsReachTheInterfaceOnPlasma5And6)
{
    const QDBusConnection desktop = StartDesktop(QStringLiteral("kwin"), QStringLiteral("org.kde.KWin"),
                                                 QStringLiteral("/Scripting"), new FakeKwinScripting(false));
    KdeFocusSource source(Connect(QStringLiteral("program")), Packaged("kwin/focus-reports.js"));
    ASSERT_TRUE(source.Start()) << source.Problem().toStdString();
    const QList<FocusedWindow> expected{
        {QStringLiteral("org.kde.kate"), QStringLiteral("notes.txt — Kate")},
        {QStringLiteral("steam_app_1234"), QStringLiteral("Game")},
        {QStringLiteral("steam_app_1234"), QStringLiteral("Game — Level 2")},
    };
    for (const char* plasma : {"5", "6"}) {
        SCOPED_TRACE(plasma);
        ExpectReplayedReports(
            source, desktop,
            {QStringLiteral("kwin-script-harness.js"), Packaged("kwin/focus-reports.js"), QLatin1String(plasma)},
            expected);
    }
}

TEST_F(BusFocusTest, WithoutKwinOnTheBusStartSaysScriptingIsUnreachable)
{
    KdeFocusSource source(Connect(QStringLiteral("program")), Packaged("kwin/focus-reports.js"));
    EXPECT_FALSE(source.Start());
    EXPECT_TRUE(source.Problem().startsWith(QStringLiteral("KWin's scripting is not reachable")))
        << source.Problem().toStdString();
}

// Only the connection that owns the desktop's bus name may report; when the desktop restarts under a new
// connection, that one takes over.
TEST_F(BusFocusTest, ReportsFromAnyoneButTheDesktopSideAreRefused)
{
    QDBusConnection shell =
        StartDesktop(QStringLiteral("shell"), QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                     new FakeShellExtensions({{QLatin1String(GnomeFocusSource::kModuleUuid), 1}}));
    const QDBusConnection intruder = Connect(QStringLiteral("intruder"));
    GnomeFocusSource source(Connect(QStringLiteral("program")));
    QSignalSpy reports(&source, &FocusSource::FocusChanged);
    ASSERT_TRUE(source.Start()) << source.Problem().toStdString();

    EXPECT_EQ(Report(intruder, QStringLiteral("forged"), QStringLiteral("forged")),
              QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    EXPECT_EQ(Report(shell, QStringLiteral("org.gnome.Nautilus"), QStringLiteral("Home")), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.isEmpty(); }, kWaitMs));

    // The shell restarts: the old connection gives up the name and a new one takes it.
    ASSERT_TRUE(shell.unregisterService(QStringLiteral("org.gnome.Shell")));
    const QDBusConnection restarted = StartDesktop(QStringLiteral("shell-again"), QStringLiteral("org.gnome.Shell"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Report(restarted, QStringLiteral("org.gnome.Console"), QStringLiteral("~")).isEmpty(); },
        kWaitMs));
    EXPECT_EQ(Report(shell, QStringLiteral("forged"), QStringLiteral("forged")),
              QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));

    QList<FocusedWindow> got;
    for (const QList<QVariant>& report : reports)
        got.append(report.first().value<FocusedWindow>());
    EXPECT_EQ(got, (QList<FocusedWindow>{{QStringLiteral("org.gnome.Nautilus"), QStringLiteral("Home")},
                                         {QStringLiteral("org.gnome.Console"), QStringLiteral("~")}}));
}

TEST_F(BusFocusTest, TheGnomeWatcherSaysWhetherAndHowTheExtensionIsEnabled)
{
    const QString module = QLatin1String(GnomeFocusSource::kModuleUuid);
    const QString script = QLatin1String(GnomeFocusSource::kScriptUuid);
    struct Case {
        const char* name;
        QMap<QString, int> states;  // uuid -> GNOME Shell's state; absent = not known to the shell
        bool started;
        QString problem;
    };
    const QList<Case> cases{
        {"module enabled", {{module, 1}, {script, 4}}, true, {}},
        {"script enabled on an older shell", {{module, 4}, {script, 1}}, true, {}},
        {"module disabled", {{module, 2}, {script, 4}}, false, QStringLiteral("gnome-extensions enable ") + module},
        {"script disabled on an older shell",
         {{module, 4}, {script, 2}},
         false,
         QStringLiteral("gnome-extensions enable ") + script},
        {"module failed", {{module, 3}, {script, 4}}, false, QStringLiteral("gnome-extensions enable ") + module},
        {"not known to the shell", {}, false, QStringLiteral("next log-in")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString connection = QStringLiteral("shell ") + QLatin1String(c.name);
        const QDBusConnection shell =
            StartDesktop(connection, QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                         new FakeShellExtensions(c.states));
        {
            GnomeFocusSource source(Connect(QStringLiteral("program ") + QLatin1String(c.name)));
            QSignalSpy reports(&source, &FocusSource::FocusChanged);
            EXPECT_EQ(source.Start(), c.started);
            if (c.problem.isEmpty())
                EXPECT_TRUE(source.Problem().isEmpty()) << source.Problem().toStdString();
            else
                EXPECT_TRUE(source.Problem().contains(c.problem)) << source.Problem().toStdString();
            // Listened for all the same: once the user enables it, its first report clears the problem.
            EXPECT_EQ(Report(shell, QStringLiteral("org.gnome.TextEditor"), QStringLiteral("todo")), QString());
            EXPECT_TRUE(QTest::qWaitFor([&] { return reports.size() == 1; }, kWaitMs));
            EXPECT_TRUE(source.Problem().isEmpty());
        }
        QDBusConnection(connection).unregisterService(QStringLiteral("org.gnome.Shell"));
    }
}

// Both forms of the extension, built from one reporter, run in node with a stand-in shell; each call they
// make is then made on the bus.
TEST_F(BusFocusTest, TheGnomeExtensionsCallsReachTheInterfaceInBothForms)
{
    const QDBusConnection shell =
        StartDesktop(QStringLiteral("shell"), QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                     new FakeShellExtensions({{QLatin1String(GnomeFocusSource::kModuleUuid), 1}}));
    GnomeFocusSource source(Connect(QStringLiteral("program")));
    ASSERT_TRUE(source.Start()) << source.Problem().toStdString();
    const QList<FocusedWindow> expected{
        {QStringLiteral("org.gnome.Nautilus"), QStringLiteral("Home")},  // at enable
        {QStringLiteral("org.gnome.Nautilus"), QStringLiteral("Home")},  // as the program's name appears
        {QStringLiteral("steam_app_1234"), QStringLiteral("Game")},
        {QStringLiteral("steam_app_1234"), QStringLiteral("Game — Level 2")},
        {QStringLiteral("steam_app_1234"), QStringLiteral("Game — Level 2")},
    };
    for (const auto& [uuid, form] :
         {std::pair{GnomeFocusSource::kModuleUuid, "module"}, std::pair{GnomeFocusSource::kScriptUuid, "script"}}) {
        SCOPED_TRACE(form);
        ExpectReplayedReports(source, shell,
                              {QStringLiteral("gnome-extension-harness.js"),
                               BuiltExtension(uuid) + QStringLiteral("/extension.js"), QLatin1String(form)},
                              expected);
    }
}

// What GNOME Shell requires of metadata.json, and the shell versions each form is for: a module from 45
// on, a script for bookworm's 43 and for 44.
TEST(GnomeExtensionMetadataTest, EachFormNamesItsUuidAndTheShellsThatLoadIt)
{
    const struct {
        const char* uuid;
        QStringList versions;
    } forms[]{{GnomeFocusSource::kModuleUuid,
               {QStringLiteral("45"), QStringLiteral("46"), QStringLiteral("47"), QStringLiteral("48")}},
              {GnomeFocusSource::kScriptUuid, {QStringLiteral("43"), QStringLiteral("44")}}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.uuid);
        QFile file(BuiltExtension(form.uuid) + QStringLiteral("/metadata.json"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonObject metadata = QJsonDocument::fromJson(file.readAll(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        EXPECT_EQ(metadata.value(QStringLiteral("uuid")).toString(), QLatin1String(form.uuid));
        EXPECT_FALSE(metadata.value(QStringLiteral("name")).toString().isEmpty());
        EXPECT_FALSE(metadata.value(QStringLiteral("description")).toString().isEmpty());
        QStringList versions;
        for (const QJsonValue version : metadata.value(QStringLiteral("shell-version")).toArray())
            versions.append(version.toString());
        EXPECT_EQ(versions, form.versions);
    }
}

TEST_F(BusFocusTest, WithoutGnomeShellOnTheBusStartSaysSo)
{
    GnomeFocusSource source(Connect(QStringLiteral("program")));
    EXPECT_FALSE(source.Start());
    EXPECT_TRUE(source.Problem().startsWith(QStringLiteral("GNOME Shell's extensions are not reachable")))
        << source.Problem().toStdString();
}

TEST_F(BusFocusTest, ASecondReceiverOfTheReportsIsAProblem)
{
    GnomeFocusSource first(Connect(QStringLiteral("first")));
    GnomeFocusSource second(Connect(QStringLiteral("second")));
    static_cast<void>(first.Start());
    EXPECT_FALSE(second.Start());
    EXPECT_TRUE(second.Problem().contains(QStringLiteral("Another program"))) << second.Problem().toStdString();
}

}  // namespace

#include "BusFocusTest.moc"
