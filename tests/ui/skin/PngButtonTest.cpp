/*
 * Checks how CPngButton picks one of its skin sheets and draws it. A parameterised suite sets the
 * enabled, hover, pressed, checked and alternate states together, then reads the centre pixel to
 * learn which solid sheet won. Other tests render coordinate or picture sheets to pin down where
 * the copy is taken from and what appears beyond a picture or a sheet. Further tests cover missing
 * sheets, replacing sheets, the after-paint callback, double clicks, state-coloured and rotated
 * text, and tooltip text. CPngButtonTestPeer reads the internal hover and sheet state that the
 * public calls do not expose.
 */
#include "CPngButtonTestPeer.h"

#include "SkinTestSupport.h"
#include "skin/CPngButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// Each state gets its own solid colour, so one rendered pixel tells which sheet was drawn.
struct Sheets {
    SkinSheet normal = SolidSheet(Qt::white);
    SkinSheet hover = SolidSheet(Qt::cyan);
    SkinSheet pressed = SolidSheet(Qt::blue);
    SkinSheet disabled = SolidSheet(Qt::gray);
    SkinSheet checked = SolidSheet(QColor(255, 160, 0));
    SkinSheet off = SolidSheet(Qt::darkGray);
    SkinSheet on = SolidSheet(Qt::green);
};

// Sends the enter event straight to the button, so hover is set without a real pointer or a shown
// window.
void Hover(CPngButton& button)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
}

// Renders the button and samples its middle pixel; for a 20 by 20 button that is pixel (10, 10).
QColor Centre(CPngButton& button)
{
    const QImage image = RenderWidget(button);
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// One combination of button states and the colour it must show; selector is passed to
// SetAlternate, and the cases show 0 picking the off sheet while 1 or 7 pick the on sheet.
struct StateCase {
    const char* name;
    bool enabled;
    bool hover;
    bool pressed;
    bool checked;
    bool alternate;
    int selector;
    QColor expected;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << c.name;
}

class PngButtonStates : public testing::TestWithParam<StateCase> {};

// Sheets are set at offset (10, 10) first, then each state from the case; only the finally
// rendered centre is compared.
TEST_P(PngButtonStates, ShowsTheSheetOfTheWinningState)
{
    const StateCase& c = GetParam();
    Sheets sheets;
    CPngButton button;
    button.resize(20, 20);
    button.SetImages(10, 10, &sheets.normal, &sheets.hover, &sheets.pressed, &sheets.disabled, &sheets.checked);
    if (c.alternate)
        button.SetAlternate(&sheets.off, &sheets.on, true, c.selector);
    button.setEnabled(c.enabled);
    if (c.hover)
        Hover(button);
    button.setDown(c.pressed);
    button.SetChecked(c.checked, false);
    EXPECT_EQ(Centre(button), c.expected);
}

// The cases fix the precedence: disabled beats everything, including an alternate pair. An
// alternate pair beats pressed and checked, pressed beats hover, hover beats checked, and checked
// beats normal.
INSTANTIATE_TEST_SUITE_P(
    Precedence, PngButtonStates,
    testing::Values(StateCase{"Normal", true, false, false, false, false, 0, Qt::white},
                    StateCase{"Hover", true, true, false, false, false, 0, Qt::cyan},
                    StateCase{"Checked", true, false, false, true, false, 0, QColor(255, 160, 0)},
                    StateCase{"HoverOverChecked", true, true, false, true, false, 0, Qt::cyan},
                    StateCase{"PressedOverHover", true, true, true, true, false, 0, Qt::blue},
                    StateCase{"DisabledOverChecked", false, false, false, true, false, 0, Qt::gray},
                    StateCase{"DisabledOverEverything", false, true, true, true, true, 1, Qt::gray},
                    StateCase{"AlternateOff", true, false, false, false, true, 0, Qt::darkGray},
                    StateCase{"AlternateOn", true, false, false, false, true, 7, Qt::green},
                    StateCase{"AlternateOverPressedAndChecked", true, false, true, true, true, 1, Qt::green}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// The shown pixel at (x, y) comes from the sheet at offset plus (x, y) minus one. With offset (30,
// 20), widget pixel (0, 0) reads sheet (29, 19) and pixel (9, 7) reads sheet (38, 26); the
// expected colours carry those coordinates in red and green.
TEST(PngButton, CopiesFromOnePixelUpAndLeftOfItsOffset)
{
    const SkinSheet sheet = CoordinateSheet({100, 100});
    CPngButton button;
    button.resize(10, 8);
    button.SetImages(30, 20, &sheet, &sheet, &sheet, &sheet, &sheet);
    const QImage image = RenderWidget(button);
    EXPECT_EQ(image.pixel(0, 0), qRgb(29, 19, 200));
    EXPECT_EQ(image.pixel(9, 7), qRgb(38, 26, 200));
}

// With offset zero, widget row 0 and column 0 would read sheet row or column -1, so they keep the
// marker colour, while pixel (1, 1) reads sheet (0, 0).
TEST(PngButton, AtOffsetZeroLeavesTopRowAndLeftColumnUnpainted)
{
    const SkinSheet sheet = CoordinateSheet({100, 100});
    CPngButton button;
    button.resize(10, 10);
    button.SetImages(0, 0, &sheet, &sheet, &sheet, &sheet, &sheet);
    const QImage image = RenderWidget(button);
    EXPECT_EQ(image.pixelColor(0, 5), kMarker);
    EXPECT_EQ(image.pixelColor(5, 0), kMarker);
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 200));
    EXPECT_EQ(image.pixel(9, 9), qRgb(8, 8, 200));
}

// Offset 11 makes widget column x read sheet column x + 10: column 9 reads 19, the picture's last
// white column, and column 10 reads 20, black sheet outside the picture. Offset 101 makes column 9
// read 109, the sheet's last column, and column 10 read 110, past the sheet, where nothing is
// painted.
TEST(PngButton, BeyondItsPictureASheetIsBlackAndBeyondTheSheetNothingIsPainted)
{
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const SkinSheet sheet = MakeSkinSheet(picture, {10, 10});  // 110 by 110, the picture in its corner
    CPngButton acrossThePicturesEdge, acrossTheSheetsEdge;
    for (auto* button : {&acrossThePicturesEdge, &acrossTheSheetsEdge})
        button->resize(20, 10);
    acrossThePicturesEdge.SetImages(11, 1, &sheet, &sheet, &sheet, &sheet, &sheet);
    acrossTheSheetsEdge.SetImages(101, 1, &sheet, &sheet, &sheet, &sheet, &sheet);

    const QImage inner = RenderWidget(acrossThePicturesEdge);
    EXPECT_EQ(inner.pixelColor(9, 5), QColor(Qt::white));
    EXPECT_EQ(inner.pixelColor(10, 5), QColor(Qt::black));
    const QImage outer = RenderWidget(acrossTheSheetsEdge);
    EXPECT_EQ(outer.pixelColor(9, 5), QColor(Qt::black));
    EXPECT_EQ(outer.pixelColor(10, 5), kMarker);
}

// At offset (1, 1) widget pixels read the same sheet coordinates. So (5, 5) shows the one white
// picture pixel, and (6, 5) falls on a transparent pixel through which the sheet's black shows.
TEST(PngButton, ATransparentPictureShowsTheSheetsBlackThrough)
{
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixelColor(5, 5, Qt::white);
    const SkinSheet sheet = MakeSkinSheet(picture, {10, 10});
    CPngButton button;
    button.resize(10, 10);
    button.SetImages(1, 1, &sheet, &sheet, &sheet, &sheet, &sheet);
    const QImage shown = RenderWidget(button);
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(6, 5), QColor(Qt::black));
}

// Only the hover sheet is given, so the normal state paints nothing until hover switches to a
// state that has a sheet.
TEST(PngButton, WithoutASheetDrawsNothing)
{
    Sheets sheets;
    CPngButton button;
    button.resize(10, 10);
    button.SetImages(5, 5, nullptr, &sheets.hover, nullptr, nullptr, nullptr);
    EXPECT_EQ(Centre(button), kMarker);
    Hover(button);
    EXPECT_EQ(Centre(button), Qt::cyan);
}

// Hover and pressed are set before SetSheets; afterwards the peer sees no hover and the centre
// shows the normal white sheet.
TEST(PngButton, SettingSheetsClearsHoverAndPressed)
{
    Sheets sheets;
    CPngButton button;
    button.resize(20, 20);
    button.SetImages(5, 5, &sheets.normal, &sheets.hover, &sheets.pressed, &sheets.disabled, &sheets.checked);
    Hover(button);
    button.setDown(true);
    button.SetSheets({&sheets.normal, &sheets.hover, &sheets.pressed, &sheets.disabled, &sheets.checked});
    EXPECT_FALSE(CPngButtonTestPeer::IsHover(button));
    EXPECT_EQ(Centre(button), Qt::white);
}

// Rendering may paint more than once, so only the last two recorded calls are checked: true for
// the paint before hover, false for the one after it.
TEST(PngButton, AfterPaintReportsWhetherTheNormalSheetWasShown)
{
    Sheets sheets;
    CPngButton button;
    button.resize(20, 20);
    std::vector<bool> calls;
    button.SetAfterPaint([&](CPngButton* b, bool normal) {
        EXPECT_EQ(b, &button);
        calls.push_back(normal);
    });
    button.SetImages(5, 5, &sheets.normal, &sheets.hover, &sheets.pressed, &sheets.disabled, &sheets.checked);
    RenderWidget(button);
    Hover(button);
    RenderWidget(button);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_TRUE(calls[calls.size() - 2]);
    EXPECT_FALSE(calls.back());
    EXPECT_EQ(CPngButtonTestPeer::ShownSheet(button), &sheets.hover);
}

// One click, then a double-click and a release, must give exactly two clicked signals, so the
// double-click sequence adds exactly one click.
TEST(PngButton, DoubleClickActsAsTwoClicks)
{
    Sheets sheets;
    CPngButton button;
    button.resize(20, 20);
    button.SetImages(5, 5, &sheets.normal, &sheets.hover, &sheets.pressed, &sheets.disabled, &sheets.checked);
    button.show();
    QSignalSpy clicks(&button, &CPngButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseDClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 2);
}

// Black sheets in every state leave only text pixels in the red normal colour or the green hover
// colour. Requiring more than ten matching pixels allows for anti-aliased edges, and finding no
// red after hover shows that the whole text switched colour.
TEST(PngButton, TextIsDrawnInTheColourOfTheShownState)
{
    const SkinSheet black = SolidSheet(Qt::black);
    CPngButton button;
    button.resize(80, 30);
    button.setText("WWW");
    button.SetImages(5, 5, &black, &black, &black, &black, &black);
    button.SetTextStyle(true, 12, "DejaVu Sans", MakeColourRef(255, 0, 0), MakeColourRef(0, 255, 0), 0, 0, 0, 0x25);
    // Counts the pixels exactly equal to one colour over the whole image.
    auto count = [](const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour ? 1 : 0;
        return n;
    };
    EXPECT_GT(count(RenderWidget(button), qRgb(255, 0, 0)), 10);
    Hover(button);
    const QImage hovered = RenderWidget(button);
    EXPECT_GT(count(hovered, qRgb(0, 255, 0)), 10);
    EXPECT_EQ(count(hovered, qRgb(255, 0, 0)), 0);
}

TEST(PngButton, RotatedTextIsTurned)
{
    const SkinSheet black = SolidSheet(Qt::black, {200, 200});
    CPngButton button;
    button.resize(160, 90);
    button.setText("ROTATED PROFILE");
    button.SetImages(5, 5, &black, &black, &black, &black, &black);
    button.SetTextStyle(true, 10, "DejaVu Sans", MakeColourRef(255, 255, 255), 0, 0, 0, 0, 0x28);
    // Returns the distance between the highest and lowest rows holding a bright red pixel, that
    // is, the vertical extent of the white text on black. With no ink it returns -1 minus the
    // height, which the check that flat is above 0 catches.
    auto inkHeight = [](const QImage& image) {
        int top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qRed(image.pixel(x, y)) > 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top;
    };
    const int flat = inkHeight(RenderWidget(button));
    // The same text is rendered flat and then turned, so only the angle differs between the two
    // measurements.
    button.SetTextAngle(268, true);
    const int turned = inkHeight(RenderWidget(button));
    EXPECT_GT(flat, 0);
    // 26.8 degrees lifts the end of a ~110 pixel line by about 50 pixels.
    EXPECT_GT(turned, flat + 30);
}

}  // namespace

namespace {

// A true second argument shows the text as the tooltip, and an empty text leaves the current one
// in place. With false, the tooltip ends up empty even though a new text is given.
TEST(PngButton, TooltipTextIsKeptAndShownOnlyWhenActivated)
{
    CPngButton button;
    button.SetTooltipText("Help", true);
    EXPECT_EQ(button.toolTip(), "Help");
    button.SetTooltipText("", true);
    EXPECT_EQ(button.toolTip(), "Help") << "an empty text changes nothing";
    button.SetTooltipText("Close", false);
    EXPECT_EQ(button.toolTip(), "");
}

}  // namespace
