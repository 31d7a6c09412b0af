/*
 * Exercises three small skin controls. CHyperLink runs with a scripted prompt sink and a stub
 * opener, and its visited state is read through CHyperLinkTestPeer and its colours through the
 * palette's WindowText role. CComboBox4ListCtrl is checked for its armed, posted notification, and
 * ColorStatic for painting only its text.
 */
#include "CHyperLinkTestPeer.h"
#include "ColorStaticTestPeer.h"

#include "ScriptedPrompts.h"
#include "SkinTestSupport.h"
#include "skin/CComboBox4ListCtrl.h"
#include "skin/CHyperLink.h"
#include "skin/ColorStatic.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

TEST(HyperLink, AnAddressThatCannotBeOpenedSaysWhyAndStaysUnvisited)
{
    QTemporaryDir dir;
    struct Case {
        QString address;
        QString reason;
    };
    // Each failure gives a message that depends on the address: a missing file in an existing
    // folder, a missing folder, and a web address whose opener failed.
    const std::vector<Case> cases{
        {dir.filePath("missing.html"), "The specified file was not found."},
        {dir.filePath("no/such/folder/page.html"), "The specified path was not found."},
        {"https://kelvane.example.com/", "There is no application associated\nwith the given filename extension."},
    };
    for (const Case& c : cases) {
        // A fresh prompt sink and link for each case, so one case's prompt or visited state cannot
        // carry into the next.
        ScriptedPrompts prompts;
        CHyperLink link;
        link.SetPrompts(&prompts);
        link.SetOpener([](const QString&) { return false; });
        link.SetURL(c.address);
        link.Follow();
        // The prompt may arrive after Follow returns, so events are pumped until one shows or the
        // wait times out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.ShownPrompts().empty(); })) << c.address.toStdString();
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        EXPECT_EQ(prompts.ShownPrompts()[0].text, c.reason);
        EXPECT_FALSE(CHyperLinkTestPeer::IsVisited(link));
    }
}

TEST(HyperLink, AClickOpensTheAddressAndMarksItVisited)
{
    ScriptedPrompts prompts;
    CHyperLink link;
    QStringList opened;
    link.SetPrompts(&prompts);
    // The opener records each address and reports success, so no prompt should appear.
    link.SetOpener([&](const QString& address) {
        opened << address;
        return true;
    });
    link.SetURL("https://kelvane.example.com/tx90");
    EXPECT_EQ(link.text(), "https://kelvane.example.com/tx90");
    EXPECT_EQ(link.toolTip(), "https://kelvane.example.com/tx90");
    link.resize(200, 20);
    link.show();
    // One click must call the opener exactly once and switch the text to the visited colour
    // 0x8B1A55.
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(opened, QStringList{"https://kelvane.example.com/tx90"});
    EXPECT_TRUE(CHyperLinkTestPeer::IsVisited(link));
    EXPECT_TRUE(prompts.ShownPrompts().empty());
    EXPECT_EQ(link.palette().color(QPalette::WindowText), ToQColor(0x8B1A55));
}

TEST(HyperLink, HoverColoursAndUnderlines)
{
    CHyperLink link;
    link.setText("site");
    // 0xEE0000 is the colour when the link is neither visited nor hovered; entering turns it to
    // 0x0000FF and underlines it, and leaving takes the underline off.
    EXPECT_EQ(link.palette().color(QPalette::WindowText), ToQColor(0xEE0000));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&link, &enter);
    EXPECT_EQ(link.palette().color(QPalette::WindowText), ToQColor(0x0000FF));
    EXPECT_TRUE(link.font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&link, &leave);
    EXPECT_FALSE(link.font().underline());
}

TEST(ComboForLists, PostsItsMessageOnlyForTheUsersChoiceAndOnlyWhenArmed)
{
    CComboBox4ListCtrl combo;
    combo.addItems({"a", "b", "c"});
    QSignalSpy notes(&combo, &CComboBox4ListCtrl::Notify);
    // Emitting activated stands in for a user's choice; before SetNotify it must post nothing.
    emit combo.activated(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(notes.count(), 0) << "not armed yet";

    combo.SetNotify(0x1234, 7, 9);
    // In Qt, setCurrentIndex does not emit activated, so a selection made in code does not notify
    // even when armed.
    combo.setCurrentIndex(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(notes.count(), 0) << "the program's own selection does not notify";

    emit combo.activated(0);
    EXPECT_EQ(notes.count(), 0) << "posted, not sent";
    QCoreApplication::processEvents();
    ASSERT_EQ(notes.count(), 1);
    // The three SetNotify values come back as the signal's arguments, the last two as qintptr.
    EXPECT_EQ(notes.at(0).at(0).toInt(), 0x1234);
    EXPECT_EQ(notes.at(0).at(1).value<qintptr>(), 7);
    EXPECT_EQ(notes.at(0).at(2).value<qintptr>(), 9);
}

TEST(ColorStatic, DrawsItsTextInItsColourWithoutABackground)
{
    ColorStatic label;
    label.setText("WWWW");
    label.resize(60, 20);
    EXPECT_EQ(ColorStaticTestPeer::TextColour(label), 0xFFFFFFu);
    label.SetTextColour(MakeColourRef(0, 255, 0));
    const QImage image = RenderWidget(label);
    // Only exactly green pixels are counted, since antialiased edges blend with the marker; more
    // than five shows that text was drawn.
    int green = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            green += image.pixel(x, y) == qRgb(0, 255, 0) ? 1 : 0;
    EXPECT_GT(green, 5);
    // The far corner keeps the marker, so no background was painted.
    EXPECT_EQ(image.pixelColor(59, 19), kMarker);
}

}  // namespace
