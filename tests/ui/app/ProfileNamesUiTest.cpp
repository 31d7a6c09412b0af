// The profiles' names in the main window and the tray: where they show, how a name that reads like markup
// is shown, and a rename made by another program.
#include "AppTestSupport.h"
#include "CTesselDlgTestPeer.h"
#include "CTrayIconTestPeer.h"

#include "skin/MainIds.h"
#include "model/ProfileNames.h"
#include "platform/SingleInstance.h"
#include "skin/CPngButton.h"
#include "storage/Localisation.h"

#include <QMenu>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class ProfileNamesUiTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        StartKeyboard();
        StartWindow(true);
        ASSERT_TRUE(WaitStartedWith(1));
        ASSERT_FALSE(NamesKey().isEmpty()) << "the arrival read what the names are kept under";
        // Names an earlier test gave must not pass for this one's.
        for (int slot = 0; slot < kProfileCount; ++slot)
            ASSERT_EQ(Profiles().RenameProfile(slot, QString()), ProfileNameChange::Stored);
    }

    QString NamesKey() const { return keyboard->ModelsOf().presence.NamesKey(); }
    QString Caption() const { return window->Button(MainId::kProfiles)->text(); }
    QString Tip(int id) const { return window->Button(id)->toolTip(); }
    QString TrayLine()
    {
        QMenu& menu = *CTrayIconTestPeer::Menu(CTesselDlgTestPeer::Tray(*window));
        emit menu.aboutToShow();
        return menu.actions().constFirst()->text();
    }
    static QString Tipped(const QString& name) { return LoadText(u"PROFILE_TIP") + name; }
};

TEST_F(ProfileNamesUiTest, TheNamesShowOnTheProfileButtonsAndInTheTray)
{
    EXPECT_EQ(Caption(), "Profile 1");
    EXPECT_EQ(Tip(MainId::kProfiles), Tipped("Profile 1"));
    EXPECT_EQ(Tip(MainId::kProfile1), Tipped("Profile 1"));
    EXPECT_EQ(Tip(MainId::kProfile2), Tipped("Profile 2"));
    EXPECT_EQ(Tip(MainId::kProfile3), Tipped("Profile 3"));

    ASSERT_EQ(Profiles().RenameProfile(0, QStringLiteral("Shooter")), ProfileNameChange::Stored);
    ASSERT_EQ(Profiles().RenameProfile(2, QStringLiteral("Office")), ProfileNameChange::Stored);
    EXPECT_EQ(Caption(), "Shooter");
    EXPECT_EQ(Tip(MainId::kProfiles), Tipped("Shooter"));
    EXPECT_EQ(Tip(MainId::kProfile1), Tipped("Shooter"));
    EXPECT_EQ(Tip(MainId::kProfile3), Tipped("Office"));
    EXPECT_EQ(CTrayIconTestPeer::Tooltip(CTesselDlgTestPeer::Tray(*window)),
              LoadText(u"KEYBOARD_TRAY_DESC") + "\n" + Tipped("Shooter"));
    EXPECT_EQ(TrayLine(), Tipped("Shooter"));

    ASSERT_EQ(Profiles().RenameProfile(0, QString(40, u'x')), ProfileNameChange::TooLong);
    EXPECT_EQ(Caption(), "Shooter") << "a refused name changes nothing";
    EXPECT_EQ(ProfileName(NamesKey(), 0), "Shooter");

    // Without a keyboard no profile is active: nothing names one.
    ASSERT_TRUE(Control({"unplug"}));
    ASSERT_TRUE(WaitStartedWith(0));
    EXPECT_EQ(Caption(), LoadText(u"DEFAULT_PROFILE_NAME"));
    EXPECT_EQ(CTrayIconTestPeer::Tooltip(CTesselDlgTestPeer::Tray(*window)), LoadText(u"KEYBOARD_TRAY_DESC"));
    QMenu& menu = *CTrayIconTestPeer::Menu(CTesselDlgTestPeer::Tray(*window));
    emit menu.aboutToShow();
    EXPECT_FALSE(menu.actions().constFirst()->isVisible());
}

// A name is the user's text: markup in it is shown as typed, and an ampersand is no shortcut mark.
TEST_F(ProfileNamesUiTest, ANameThatReadsLikeMarkupIsShownAsTyped)
{
    const QString name = QStringLiteral("<b>R&D</b>");
    ASSERT_EQ(Profiles().RenameProfile(0, name), ProfileNameChange::Stored);
    EXPECT_EQ(Caption(), name) << "the caption is drawn as plain text";
    EXPECT_EQ(Tip(MainId::kProfiles), Qt::convertFromPlainText(Tipped(name)));
    EXPECT_EQ(Tip(MainId::kProfile1), Qt::convertFromPlainText(Tipped(name)));
    EXPECT_EQ(TrayLine(), Tipped("<b>R&&D</b>"));
    QTextDocument shown;
    shown.setHtml(Tip(MainId::kProfiles));
    EXPECT_EQ(shown.toPlainText(), Tipped(name)) << "what the tooltip shows";
}

// tesselctl keeps the name and tells the running window, which shows it without reading the keyboard: a
// rename is not a change of the keyboard, so nothing the user has open (the key editor) is closed for it.
TEST_F(ProfileNamesUiTest, ARenameByAnotherProgramIsShownWithoutReadingTheKeyboard)
{
    auto instance = std::make_unique<SingleInstance>(QStringLiteral("tessel"));
    ASSERT_EQ(instance->ClaimMainInstance(), SingleInstance::Claim::Main);
    ASSERT_TRUE(instance->Listen());
    window->AdoptInstance(std::move(instance));
    const int reports = Dump().value("reports").toInt();

    ASSERT_EQ(SetProfileName(NamesKey(), 0, QStringLiteral("Racing")), ProfileNameChange::Stored);
    std::atomic<bool> answered = false;
    std::thread other([&] {
        SingleInstance sender(QStringLiteral("tessel"));
        answered = sender.SendToRunningInstance(kTagNames);
    });
    const bool shown = WaitUntil([&] { return Caption() == "Racing"; });
    other.join();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(answered);
    EXPECT_EQ(CTrayIconTestPeer::Tooltip(CTesselDlgTestPeer::Tray(*window)),
              LoadText(u"KEYBOARD_TRAY_DESC") + "\n" + Tipped("Racing"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Dump().value("reports").toInt(), reports) << "nothing was read from the keyboard";
}

}  // namespace
