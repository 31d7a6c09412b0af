/*
 * Tests the skin pieces behind a shaped dialog. MaskRegion turns a mask picture into a window
 * region, CBaseDialog reads its background and mask from a layout file and a picture folder, and
 * the placement helpers position controls and image buttons from rectangles in that layout file.
 * SkinFolder writes the layout and pictures into a temporary folder for each test. Dialog tests
 * check size, shape, lazy decoding, dragging, and the one-line exit when a picture cannot be read.
 * Placement tests check hidden, moved and sized controls and the sheet offsets given to buttons.
 */
#include "CPngButtonTestPeer.h"

#include "SkinTestSupport.h"
#include "skin/CBaseDialog.h"
#include "skin/CPngButton.h"
#include "skin/SkinImages.h"
#include "skin/SkinMask.h"
#include "skin/SkinPlacement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace {

// Returns an RGB32 picture of one colour, the base of every mask and background here.
QImage Filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A mask picture with the points that must be inside its region and the points that must be
// outside it.
struct MaskCase {
    const char* name;
    QImage mask;
    std::vector<QPoint> inside;
    std::vector<QPoint> outside;
};

void PrintTo(const MaskCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes the image by value, so each case can start from a Filled picture and change one pixel.
QImage WithPixel(QImage image, QPoint at, QRgb colour)
{
    image.setPixel(at, colour);
    return image;
}

class MaskRegions : public testing::TestWithParam<MaskCase> {};

// Checks each listed point against the region and names any point that fails.
TEST_P(MaskRegions, KeepExactlyThePixelsThatAreNotPureWhite)
{
    const MaskCase& c = GetParam();
    const QRegion region = MaskRegion(c.mask);
    for (const QPoint& p : c.inside)
        EXPECT_TRUE(region.contains(p)) << p.x() << "," << p.y();
    for (const QPoint& p : c.outside)
        EXPECT_FALSE(region.contains(p)) << p.x() << "," << p.y();
}

// Only a pixel exactly 0xFFFFFFFF is left out, so 0xFFFEFFFF stays in. A lone white pixel makes a
// hole in a black square, and a lone grey pixel on white makes a one-pixel region. Points past the
// picture, such as (30, 0) or (-1, -1), are never inside.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MaskRegions,
    testing::Values(MaskCase{"AllWhiteIsEmpty", Filled({30, 20}, 0xFFFFFFFF), {}, {{0, 0}, {15, 10}, {29, 19}}},
                    MaskCase{"NoWhiteIsTheWholeRectangle",
                             Filled({30, 20}, 0xFF000000),
                             {{0, 0}, {29, 0}, {0, 19}, {29, 19}},
                             {{30, 0}, {0, 20}, {-1, -1}}},
                    MaskCase{"NearWhiteIsKept", Filled({8, 8}, 0xFFFEFFFF), {{0, 0}, {7, 7}}, {}},
                    MaskCase{"OneWhitePixelIsAHole",
                             WithPixel(Filled({9, 9}, 0xFF000000), {4, 4}, 0xFFFFFFFF),
                             {{3, 4}, {5, 4}, {4, 3}, {4, 5}, {0, 0}, {8, 8}},
                             {{4, 4}}},
                    MaskCase{"OneDarkPixelOnWhite",
                             WithPixel(Filled({9, 9}, 0xFFFFFFFF), {2, 7}, 0xFF808080),
                             {{2, 7}},
                             {{1, 7}, {3, 7}, {2, 6}, {2, 8}}}),
    [](const testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

// Compares whole regions: all white gives an empty region and all black exactly the picture's
// rectangle.
TEST(MaskRegion, AllWhiteIsEmptyAndNoWhiteIsTheRectangle)
{
    EXPECT_TRUE(MaskRegion(Filled({30, 20}, 0xFFFFFFFF)).isEmpty());
    EXPECT_EQ(MaskRegion(Filled({30, 20}, 0xFF000000)), QRegion(0, 0, 30, 20));
}

// Fills a disc plus a lower band in black, then compares the region with the union of one-pixel
// squares over every non-white pixel, so the result must match pixel for pixel along curved edges.
TEST(MaskRegion, EqualsTheUnionOfItsPixelsForARoundedShape)
{
    QImage mask = Filled({40, 30}, 0xFFFFFFFF);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if ((x - 20) * (x - 20) + (y - 15) * (y - 15) < 140 || (y > 20 && x > 5))
                mask.setPixel(x, y, 0xFF000000);
    const QRegion region = MaskRegion(mask);
    QRegion expected;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (mask.pixel(x, y) != 0xFFFFFFFF)
                expected += QRect(x, y, 1, 1);
    EXPECT_EQ(region, expected);
}

// A skin folder with a layout file and pictures, written per test.
class SkinFolder {
public:
    // The temporary folder is removed together with this object, so each test starts with an empty
    // folder.
    SkinFolder() { EXPECT_TRUE(m_dir.isValid()); }

    // Writes the text as Test.ini and returns its path. The QFile closes as the method returns, so
    // the text is on disk before a dialog reads it.
    QString Ini(const QByteArray& text)
    {
        const QString path = m_dir.filePath("Test.ini");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    // QImage::save picks the format from the file name's suffix.
    void Picture(const QString& name, const QImage& image) { EXPECT_TRUE(image.save(m_dir.filePath(name))); }
    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// A 120 by 80 background sizes the dialog, the mask's white corner pixel is cut from its shape,
// and the middle shows the background colour.
TEST(BaseDialog, TakesItsSizeFromTheBackgroundAndItsShapeFromTheMask)
{
    SkinFolder skin;
    skin.Picture("bg.png", Filled({120, 80}, 0xFF202020));
    skin.Picture("mask.png", WithPixel(Filled({120, 80}, 0xFF000000), {0, 0}, 0xFFFFFFFF));
    CBaseDialog dialog(nullptr, skin.Ini("[SCREEN]\nMain=bg.png\nMask=mask.png\n"), skin.Path());
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(120, 80));
    EXPECT_FALSE(dialog.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(dialog.mask().contains(QPoint(1, 0)));
    EXPECT_EQ(RenderWidget(dialog).pixel(60, 40), 0xFF202020);
}

// Without a Mask key, the white pixel at (10, 10) of the background itself becomes the hole.
TEST(BaseDialog, WithoutAMaskKeyTheBackgroundIsTheMask)
{
    SkinFolder skin;
    skin.Picture("bg.png", WithPixel(Filled({50, 40}, 0xFF303030), {10, 10}, 0xFFFFFFFF));
    CBaseDialog dialog(nullptr, skin.Ini("[SCREEN]\nMain=bg.png\n"), skin.Path());
    dialog.show();
    EXPECT_FALSE(dialog.mask().contains(QPoint(10, 10)));
    EXPECT_TRUE(dialog.mask().contains(QPoint(11, 10)));
}

// The threadsafe death-test style runs the dialog in a fresh run of the test binary. The dialog
// must exit with code 0 after printing a line that names the unreadable picture.
TEST(BaseDialogDeathTest, AMissingBackgroundEndsTheProgramWithOneLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SkinFolder skin;
    const QString ini = skin.Ini("[SCREEN]\nMain=absent.png\n");
    EXPECT_EXIT(
        {
            CBaseDialog dialog(nullptr, ini, skin.Path());
            dialog.show();
        },
        testing::ExitedWithCode(0), "cannot read the skin background .*absent.png");
}

// A window that may never show finds its skin at start and decodes it when it first shows.
class SkinFoundAtStart : public CBaseDialog {
public:
    using CBaseDialog::CBaseDialog;
    using CBaseDialog::FindSkin;
};

// FindSkin sets the 120 by 80 size while the decode counter stays put and SkinDecoded stays false.
// The first show decodes the picture, after which the background paints.
TEST(BaseDialog, FindingItsSkinSizesTheDialogWithoutDecodingAndItsFirstShowDecodesIt)
{
    SkinFolder skin;
    skin.Picture("bg.png", Filled({120, 80}, 0xFF202020));
    SkinFoundAtStart dialog(nullptr, skin.Ini("[SCREEN]\nMain=bg.png\n"), skin.Path());
    const int before = SkinImagesDecoded();
    dialog.FindSkin();
    EXPECT_EQ(dialog.size(), QSize(120, 80));
    EXPECT_FALSE(dialog.SkinDecoded());
    EXPECT_EQ(SkinImagesDecoded(), before);
    dialog.show();
    EXPECT_TRUE(dialog.SkinDecoded());
    EXPECT_EQ(RenderWidget(dialog).pixel(60, 40), 0xFF202020);
}

// A mask file that holds text fails already in FindSkin, before any show, exiting with code 0 and
// a line that names the mask.
TEST(BaseDialogDeathTest, FindingAMaskThatIsNoPictureEndsTheProgramWithOneLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SkinFolder skin;
    skin.Picture("bg.png", Filled({20, 20}, 0xFF202020));
    QFile text(QDir(skin.Path()).filePath("mask.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    const QString ini = skin.Ini("[SCREEN]\nMain=bg.png\nMask=mask.png\n");
    EXPECT_EXIT(
        {
            SkinFoundAtStart dialog(nullptr, ini, skin.Path());
            dialog.FindSkin();
        },
        testing::ExitedWithCode(0), "cannot read the skin mask .*mask.png");
}

// A left press at (10, 10) and a move to (40, 30) shift the dialog by (30, 20). After the release,
// moves with no button held leave it where it was dropped.
TEST(BaseDialog, APressOnTheDialogDragsIt)
{
    SkinFolder skin;
    skin.Picture("bg.png", Filled({100, 60}, 0xFF202020));
    CBaseDialog dialog(nullptr, skin.Ini("[SCREEN]\nMain=bg.png\n"), skin.Path());
    dialog.move(200, 150);
    dialog.show();
    const QPoint start = dialog.pos();
    // Sends a mouse event with local and matching global positions, the button that changed and
    // the buttons held.
    auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, dialog.mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &event);
    };
    send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    send(QEvent::MouseMove, {40, 30}, Qt::LeftButton);
    EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));
    send(QEvent::MouseButtonRelease, {10, 10}, Qt::NoButton);
    const QPoint dropped = dialog.pos();
    send(QEvent::MouseMove, {50, 50}, Qt::NoButton);
    EXPECT_EQ(dialog.pos(), dropped);
}

// Keys hold x, y, width and height. Plain has a trailing extra field, Negative a negative width,
// and BUTTONINFO2 holds a separate frame rectangle.
const QByteArray kLayout = "[BUTTONINFO]\n"
                           "Hidden=1,1,40,20\n"
                           "Shown=2,1,40,20\n"
                           "Plain=10,20,30,40,x\n"
                           "Negative=5,5,-3,7\n"
                           "Moved=50,60,5,5\n"
                           "Arrow=70,80,12,14\n"
                           "[BUTTONINFO2]\n"
                           "Frame1=300,400,1,1\n";

// A rectangle at (1, 1) leaves the button hidden and disabled but still sized. At (2, 1) the
// button is shown at that geometry, with its sheet offset set to its position, and a missing key
// leaves the button hidden.
TEST(Placement, AnImageButtonAtOneOneIsDisabledAndHiddenButTwoOneIsShown)
{
    SkinFolder skin;
    const QString ini = skin.Ini(kLayout);
    const SkinSheet sheet = SolidSheet(Qt::white);
    QWidget parent;
    CPngButton hidden(&parent), shown(&parent), missing(&parent);
    parent.show();
    PlaceImageButton(hidden, ini, u"BUTTONINFO", u"Hidden", SheetSet::AllOf(sheet));
    PlaceImageButton(shown, ini, u"BUTTONINFO", u"Shown", SheetSet::AllOf(sheet));
    PlaceImageButton(missing, ini, u"BUTTONINFO", u"NoSuchKey", SheetSet::AllOf(sheet));
    EXPECT_FALSE(hidden.isVisible());
    EXPECT_FALSE(hidden.isEnabled());
    EXPECT_EQ(hidden.size(), QSize(40, 20));
    EXPECT_TRUE(shown.isVisible());
    EXPECT_TRUE(shown.isEnabled());
    EXPECT_EQ(shown.geometry(), QRect(2, 1, 40, 20));
    EXPECT_EQ(CPngButtonTestPeer::SheetOffset(shown), QPoint(2, 1));
    EXPECT_FALSE(missing.isVisible());
}

// The trailing field of Plain is ignored, and a width of -3 becomes 0 while the position is still
// taken.
TEST(Placement, PlaceControlTakesTheWholeRectangleAndRefusesNegativeSizes)
{
    SkinFolder skin;
    const QString ini = skin.Ini(kLayout);
    QLabel plain, negative;
    PlaceControl(plain, ini, u"BUTTONINFO", u"Plain");
    PlaceControl(negative, ini, u"BUTTONINFO", u"Negative");
    EXPECT_EQ(plain.geometry(), QRect(10, 20, 30, 40));
    EXPECT_EQ(negative.pos(), QPoint(5, 5));
    EXPECT_EQ(negative.width(), 0);
}

// Only the position changes and the 30 by 10 size stays; a missing key moves the label to (1, 1).
TEST(Placement, PlaceControlKeepSizeMovesOnly)
{
    SkinFolder skin;
    const QString ini = skin.Ini(kLayout);
    QLabel label;
    label.setGeometry(0, 0, 30, 10);
    PlaceControlKeepSize(label, ini, u"BUTTONINFO", u"Moved");
    EXPECT_EQ(label.geometry(), QRect(50, 60, 30, 10));
    PlaceControlKeepSize(label, ini, u"BUTTONINFO", u"NoSuchKey");
    EXPECT_EQ(label.geometry(), QRect(1, 1, 30, 10));
}

// The button's rectangle comes from Arrow and its sheet offset from Frame1's position (300, 400).
// So widget pixel (0, 0) reads sheet (299, 399), whose red and green are those coordinates cut to
// one byte. A missing button key leaves the button enabled.
TEST(Placement, PlaceImageButtonFromTakesItsPictureFromTheFrameKey)
{
    SkinFolder skin;
    const QString ini = skin.Ini(kLayout);
    const SkinSheet arrows = CoordinateSheet({400, 500});
    CPngButton arrow;
    PlaceImageButtonFrom(arrow, ini, u"BUTTONINFO", u"Arrow", u"BUTTONINFO2", u"Frame1", &arrows);
    EXPECT_EQ(arrow.geometry(), QRect(70, 80, 12, 14));
    EXPECT_EQ(CPngButtonTestPeer::SheetOffset(arrow), QPoint(300, 400));
    EXPECT_EQ(RenderWidget(arrow).pixel(0, 0), qRgb(299 & 0xFF, 399 & 0xFF, 200));
    CPngButton unplaced;
    PlaceImageButtonFrom(unplaced, ini, u"BUTTONINFO", u"NoSuchKey", u"BUTTONINFO2", u"Frame1", &arrows);
    EXPECT_TRUE(unplaced.isEnabled());
}

}  // namespace
