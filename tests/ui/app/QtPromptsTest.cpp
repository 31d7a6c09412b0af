// The program's notices as real message boxes on the offscreen platform: shown without waiting, one box
// per text however often it is shown, gone when withdrawn or clicked away.
#include "AppTestSupport.h"

#include "app/QtPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Gathers every top-level message box that is visible and shows exactly `text`. Guarded pointers
// turn null once a box is deleted, so the test can wait for a box to go rather than hold a
// dangling pointer.
std::vector<QPointer<QMessageBox>> BoxesShowing(const QString& text)
{
    std::vector<QPointer<QMessageBox>> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        // A box that is hidden but still exists is not counted, so only a notice the user could
        // see counts.
        if (box != nullptr && box->isVisible() && box->text() == text)
            boxes.emplace_back(box);
    }
    return boxes;
}

TEST(QtPromptsTest, ANoticeShowsOnceAtATimeAndGoesWhenWithdrawnOrClickedAway)
{
    const QString notRead = QStringLiteral("not read");
    const QString notTaken = QStringLiteral("not taken");
    QtPrompts prompts;

    // Five calls return one after another, so showing does not wait for the box. The assert below
    // then shows that repeats of one text still make a single box.
    for (int i = 0; i < 5; ++i)
        prompts.ShowNotice(notRead);
    prompts.ShowNotice(notTaken);
    ASSERT_EQ(BoxesShowing(notRead).size(), 1u);
    ASSERT_EQ(BoxesShowing(notTaken).size(), 1u);

    // The pointer is taken before the withdrawal, because the box can no longer be found by its
    // text once it is gone.
    const QPointer<QMessageBox> withdrawn = BoxesShowing(notRead).front();
    prompts.WithdrawNotice(notRead);
    // WaitUntil polls, which allows the box to be deleted after WithdrawNotice has returned.
    EXPECT_TRUE(WaitUntil([&] { return withdrawn.isNull(); }));
    EXPECT_EQ(BoxesShowing(notTaken).size(), 1u) << "another text's notice stays";

    const QPointer<QMessageBox> clicked = BoxesShowing(notTaken).front();
    // Clicking OK stands in for the user closing the box. ShowNotice must then make a new box, not
    // treat the closed one as still standing.
    clicked->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(WaitUntil([&] { return clicked.isNull(); }));
    prompts.ShowNotice(notTaken);
    EXPECT_EQ(BoxesShowing(notTaken).size(), 1u) << "a notice clicked away shows again when it holds again";
}

}  // namespace
