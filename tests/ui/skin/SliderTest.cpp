/*
 * Checks CBitmapSlider on a 60 by 20 picture over positions 0 to 5: the free pixel-to-position
 * conversions, then the wheel, mouse and key handling, and the painting. Each widget test reads
 * the position through CBitmapSliderTestPeer. A QSignalSpy, set up once the setup is done, counts
 * SliderNotify, so only the steps under test are counted. The wheel cases depend on the
 * click-first rule that WheelDoesNothingBeforeAClickOrAfterThePointerLeft checks.
 */
#include "CBitmapSliderTestPeer.h"

#include "SkinTestSupport.h"
#include "skin/CBitmapSlider.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

struct PixelCase {
    int x;
    int position;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name a failing
// parameter.
void PrintTo(const PixelCase& c, std::ostream* os)
{
    *os << "x=" << c.x << " position=" << c.position;
}

class SliderPixelToPosition : public testing::TestWithParam<PixelCase> {};

// A 60-pixel slider over 0-5 counts ten pixels to the right of the pointer.
TEST_P(SliderPixelToPosition, Width60Range0To5)
{
    // Here twelve pixels make one position (60 / 5). The expected values fit x + 10 divided by 12:
    // 13 gives 23 / 12 = 1, 14 gives 24 / 12 = 2, and 59 gives 69 / 12, still 5.
    EXPECT_EQ(SliderPositionOfPixel(GetParam().x, 0, 5, 60), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(Clicks, SliderPixelToPosition,
                         testing::Values(PixelCase{0, 0}, PixelCase{1, 0}, PixelCase{2, 1}, PixelCase{13, 1},
                                         PixelCase{14, 2}, PixelCase{49, 4}, PixelCase{50, 5}, PixelCase{59, 5}));

TEST(SliderMaths, PixelOfPositionAndEmptyRanges)
{
    // Position 3 sits at 3 * 60 / 5 = 36, and the maximum lands on the width itself, 60, not 59.
    EXPECT_EQ(SliderPixelOfPosition(0, 0, 5, 60), 0);
    EXPECT_EQ(SliderPixelOfPosition(3, 0, 5, 60), 36);
    EXPECT_EQ(SliderPixelOfPosition(5, 0, 5, 60), 60);
    // Both empty cases give a fixed answer: an empty range puts a position at pixel 0, and a zero
    // width maps any pixel to the minimum, 2.
    EXPECT_EQ(SliderPixelOfPosition(3, 3, 3, 60), 0);
    EXPECT_EQ(SliderPositionOfPixel(30, 2, 7, 0), 2);
}

struct WheelCase {
    const char* name;
    // Wheel angle deltas, sent as one event each and in order, in units of 120 per notch.
    std::vector<int> deltas;
    int start;
    int expected;
};

void PrintTo(const WheelCase& c, std::ostream* os)
{
    *os << c.name;
}

class SliderWheelTurns : public testing::TestWithParam<WheelCase> {};

TEST_P(SliderWheelTurns, MoveOnePositionPerNotch)
{
    const WheelCase& c = GetParam();
    CBitmapSlider slider;
    // The picture also sets the widget size to 60 by 20, which the pixel maths in these tests
    // assume.
    slider.SetPictureAndSize(QPixmap(60, 20));
    slider.SetRange(0, 5);
    slider.SetPos(c.start);
    slider.show();
    // The wheel only works after a click on the slider; the click itself lands on the current position.
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(SliderPixelOfPosition(c.start, 0, 5, 60), 10));
    ASSERT_EQ(CBitmapSliderTestPeer::Pos(slider), c.start);
    // The spy is created after the click, so the click's own notifications are not counted.
    QSignalSpy notes(&slider, &CBitmapSlider::SliderNotify);
    for (const int delta : c.deltas) {
        // The delta goes into the angle delta with an empty pixel delta; a positive value means
        // the wheel turned away from the user.
        QWheelEvent wheel(QPointF(10, 10), slider.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&slider, &wheel);
    }
    EXPECT_EQ(CBitmapSliderTestPeer::Pos(slider), c.expected);
    EXPECT_EQ(notes.count(), int(c.deltas.size())) << "every wheel event notifies";
}

// +120 lowers the position by one and −120 raises it. Two 60s add up to one notch, while a single
// 60 moves nothing but still notifies. 240 moves two positions, and both ends clamp. The lambda
// names each case after its name field.
INSTANTIATE_TEST_SUITE_P(Wheel, SliderWheelTurns,
                         testing::Values(WheelCase{"AwayFromTheUserLowers", {120}, 3, 2},
                                         WheelCase{"TowardsTheUserRaises", {-120}, 3, 4},
                                         WheelCase{"HalfNotchesAddUp", {60, 60}, 3, 2},
                                         WheelCase{"AHalfNotchAloneWaits", {60}, 3, 3},
                                         WheelCase{"ACoalescedDoubleNotchMovesTwo", {240}, 3, 1},
                                         WheelCase{"ClampedAtTheMaximum", {-120, -120}, 5, 5},
                                         WheelCase{"ClampedAtTheMinimum", {120}, 0, 0}),
                         [](const testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

TEST(BitmapSlider, WheelDoesNothingBeforeAClickOrAfterThePointerLeft)
{
    CBitmapSlider slider;
    slider.SetPictureAndSize(QPixmap(60, 20));
    slider.SetRange(0, 5);
    slider.SetPos(2);
    slider.show();
    QSignalSpy notes(&slider, &CBitmapSlider::SliderNotify);
    auto turn = [&] {
        QWheelEvent wheel(QPointF(10, 10), slider.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&slider, &wheel);
    };
    // This first turn comes before any click, so it must leave the position at 2.
    turn();
    EXPECT_EQ(CBitmapSliderTestPeer::Pos(slider), 2);
    // x 24 is position 2's own pixel, so the click does not move the slider; the Leave that
    // follows disarms the wheel again.
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(24, 10));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&slider, &leave);
    // Counted after the click and the Leave, so only the last turn's notifications would show.
    const qsizetype before = notes.count();
    turn();
    EXPECT_EQ(CBitmapSliderTestPeer::Pos(slider), 2);
    EXPECT_EQ(notes.count(), before);
}

TEST(BitmapSlider, ClickSetsThePositionAndReleaseNotifiesEvenWithoutAChange)
{
    CBitmapSlider slider;
    slider.SetPictureAndSize(QPixmap(60, 20));
    EXPECT_EQ(slider.size(), QSize(60, 20));
    slider.SetRange(0, 5);
    slider.show();
    QSignalSpy notes(&slider, &CBitmapSlider::SliderNotify);
    // Pixel 50 maps to (50 + 10) / 12 = 5, which is a change, so the press notifies at once; the
    // release notifies again, carrying 5 as its first argument.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_EQ(CBitmapSliderTestPeer::Pos(slider), 5);
    ASSERT_EQ(notes.count(), 1);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(50, 10));
    ASSERT_EQ(notes.count(), 2);
    EXPECT_EQ(notes.at(1).at(0).toInt(), 5);
    // A press on the pixel of the current position changes nothing and sends nothing until the release.
    slider.SetPos(3);
    // SetPos sent nothing, as the count of 2 below shows; x 36 is position 3's own pixel.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(36, 10));
    EXPECT_EQ(CBitmapSliderTestPeer::Pos(slider), 3);
    EXPECT_EQ(notes.count(), 2);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(36, 10));
    EXPECT_EQ(notes.count(), 3);
}

TEST(BitmapSlider, DraggingFollowsThePointer)
{
    CBitmapSlider slider;
    slider.SetPictureAndSize(QPixmap(60, 20));
    slider.SetRange(0, 5);
    slider.show();
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(0, 10));
    // The fifth argument gives the buttons held during the move; with the left button down, x 40
    // maps to (40 + 10) / 12 = 4.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 10), slider.mapToGlobal(QPointF(40, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &move);
    EXPECT_EQ(CBitmapSliderTestPeer::Pos(slider), 4);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(40, 10));
    // With no button held after the release, moving to x 5 must not drag the slider back.
    QMouseEvent after(QEvent::MouseMove, QPointF(5, 10), slider.mapToGlobal(QPointF(5, 10)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&slider, &after);
    EXPECT_EQ(CBitmapSliderTestPeer::Pos(slider), 4);
}

struct KeyCase {
    Qt::Key key;
    int start;
    int expected;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << "key=0x" << std::hex << int(c.key) << std::dec << " from " << c.start;
}

class SliderKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(SliderKeys, MoveThePositionAndNotify)
{
    CBitmapSlider slider;
    slider.SetPictureAndSize(QPixmap(60, 20));
    slider.SetRange(0, 5);
    // A page of 10 is larger than the whole 0 to 5 range, so Page Up and Page Down clamp to the
    // ends from any start.
    slider.SetPage(10);
    slider.SetPos(GetParam().start);
    QSignalSpy notes(&slider, &CBitmapSlider::SliderNotify);
    QTest::keyClick(&slider, GetParam().key);
    EXPECT_EQ(CBitmapSliderTestPeer::Pos(slider), GetParam().expected);
    // Every key case notifies exactly once, including Up at 0, which cannot move.
    EXPECT_EQ(notes.count(), 1);
}

// Right and Down raise the position by one, Left and Up lower it by one, and Up at 0 stays at the
// minimum.
INSTANTIATE_TEST_SUITE_P(Keys, SliderKeys,
                         testing::Values(KeyCase{Qt::Key_PageUp, 3, 0}, KeyCase{Qt::Key_PageDown, 3, 5},
                                         KeyCase{Qt::Key_End, 1, 5}, KeyCase{Qt::Key_Home, 4, 0},
                                         KeyCase{Qt::Key_Right, 2, 3}, KeyCase{Qt::Key_Down, 2, 3},
                                         KeyCase{Qt::Key_Left, 2, 1}, KeyCase{Qt::Key_Up, 2, 1},
                                         KeyCase{Qt::Key_Up, 0, 0}));

TEST(BitmapSlider, ShowsItsPictureOverTheWholeClientArea)
{
    CBitmapSlider slider;
    QPixmap face(30, 12);
    face.fill(Qt::magenta);
    slider.SetPictureAndSize(face);
    // The slider is never shown; render draws it off screen, and the corners (0, 0) and (29, 11)
    // span the picture's full 30 by 12 area.
    const QImage image = RenderWidget(slider);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::magenta));
    EXPECT_EQ(image.pixelColor(29, 11), QColor(Qt::magenta));
}

}  // namespace
