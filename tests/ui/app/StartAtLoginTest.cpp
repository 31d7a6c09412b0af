// The tray menu's Start at log-in item: off until turned on, an autostart entry that starts this program
// in the tray, its check mark read back from the autostart folder, and a message when the entry cannot be
// written.
#include "AppTestSupport.h"
#include "CTesselDlgTestPeer.h"
#include "CTrayIconTestPeer.h"

#include "skin/MainIds.h"
#include "platform/Autostart.h"
#include "storage/FormatText.h"
#include "storage/Localisation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

class StartAtLoginTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        QDir(AutostartFolder()).removeRecursively();
        QFile::remove(AutostartFolder());
        StartKeyboard();
        StartWindow(true);
        ASSERT_TRUE(WaitStartedWith(1));
        for (QAction* action : CTrayIconTestPeer::Menu(CTesselDlgTestPeer::Tray(*window))->actions()) {
            if (action->data().toInt() == MainId::kCmdStartAtLogin)
                m_item = action;
        }
        ASSERT_NE(m_item, nullptr) << "no Start at log-in item in the tray menu";
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        QDir(AutostartFolder()).removeRecursively();
        QFile::remove(AutostartFolder());
    }

    static QString AutostartFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart";
    }
    static QString EntryPath() { return AutostartFolder() + "/" TESSEL_APP_ID ".desktop"; }

    // The item as the menu shows it: the menu is relabelled and its check mark read just before it shows.
    QAction& ShownItem()
    {
        emit CTrayIconTestPeer::Menu(CTesselDlgTestPeer::Tray(*window))->aboutToShow();
        return *m_item;
    }

private:
    QAction* m_item = nullptr;
};

TEST_F(StartAtLoginTest, TurnedOnItWritesAnEntryStartingTheProgramInTheTrayAndOffRemovesIt)
{
    QAction& item = ShownItem();
    EXPECT_EQ(item.text(), LoadText(u"MENU_START_AT_LOGIN"));
    EXPECT_TRUE(item.isCheckable());
    EXPECT_FALSE(item.isChecked()) << "off by default";
    EXPECT_FALSE(QFileInfo::exists(EntryPath()));

    item.trigger();
    QFile entry(EntryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << "no entry at " << EntryPath().toStdString();
    const QString text = QString::fromUtf8(entry.readAll());
    const QString exec = DesktopExecValue(QStringLiteral(TESSEL_BIN_DIR "/tessel"), {QStringLiteral("/Start")});
    EXPECT_TRUE(text.contains("\nExec=" + exec + "\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nName=" + LoadText(u"MAIN_CAPTION") + "\n")) << text.toStdString();
    EXPECT_TRUE(ShownItem().isChecked());

    ShownItem().trigger();
    EXPECT_FALSE(QFileInfo::exists(EntryPath()));
    EXPECT_FALSE(ShownItem().isChecked());
    EXPECT_TRUE(prompts.ShownPrompts().empty());
}

TEST_F(StartAtLoginTest, CheckMarkFollowsTheAutostartFolderNotTheLastClick)
{
    ShownItem().trigger();
    ASSERT_TRUE(QFile::remove(EntryPath()));  // as the desktop's session settings would
    EXPECT_FALSE(ShownItem().isChecked());
}

TEST_F(StartAtLoginTest, AnEntryThatCannotBeWrittenIsReported)
{
    QFile blocker(AutostartFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)) << "a file where the folder belongs";
    blocker.close();

    ShownItem().trigger();
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].text, FormatText(LoadText(u"START_AT_LOGIN_ERROR"), EntryPath()));
    EXPECT_FALSE(ShownItem().isChecked());
}

}  // namespace
