/*
 * Checks CSkinColorBtn by rendering it and sampling pixels, and by clicking inside its popup. Each
 * test builds a 60 by 24 button. Two tests install a picker lambda in place of the colour dialog;
 * the lambda records the colour offered and returns a chosen answer. The fixture's destructor
 * clears that picker so it does not carry over to later tests.
 */
#include "CSkinColorBtnTestPeer.h"

#include "SkinTestSupport.h"
#include "skin/CSkinColorBtn.h"
#include "skin/ColourDialog.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace {

constexpr QRgb kArrowGrey = 0xFF94928B;

// Inside the swatch, clear of its border; and a point of the arrow part away from the triangle.
const QPoint kSwatchInside{10, 10};
const QPoint kArrowPart{46, 3};

class ColourButton : public testing::Test {
protected:
    ColourButton() { button.resize(60, 24); }
    ~ColourButton() override { SetColourPicker({}); }

    CSkinColorBtn button;
};

TEST_F(ColourButton, WithoutAColourShowsOnlyBorderAndArrowPart)
{
    const QImage image = RenderWidget(button);
    // With no colour set, the inside of the swatch shows kMarker, as it also does when a colour is
    // set but the button is disabled.
    EXPECT_EQ(image.pixelColor(kSwatchInside), kMarker);
    EXPECT_EQ(image.pixel(kArrowPart), kArrowGrey);
}

TEST_F(ColourButton, AColourFillsTheSwatchUnlessDisabled)
{
    button.SetColour(MakeColourRef(255, 0, 0));
    EXPECT_EQ(RenderWidget(button).pixelColor(kSwatchInside), QColor(Qt::red));
    button.setEnabled(false);
    EXPECT_EQ(RenderWidget(button).pixelColor(kSwatchInside), kMarker);
}

TEST_F(ColourButton, TheAutomaticColourShowsWhenNoneIsChosen)
{
    CSkinColorBtnTestPeer::SetAutomaticColour(button, MakeColourRef(0, 0, 255));
    EXPECT_EQ(RenderWidget(button).pixelColor(kSwatchInside), QColor(Qt::blue));
    // The automatic colour is only painted: Colour still reports kNoColour.
    EXPECT_EQ(button.Colour(), CSkinColorBtn::kNoColour);
}

TEST_F(ColourButton, ThePopupOffersThePaletteInTheChosenColumns)
{
    button.SetColumnsNumber(10);
    button.ShowColourPopup();
    ASSERT_NE(button.Popup(), nullptr);
    // Ten columns hold 40 colour buttons, and no Other button exists until EnableOtherButton names
    // one.
    EXPECT_EQ(button.Popup()->findChildren<QToolButton*>().size(), 40);
    EXPECT_EQ(button.Popup()->findChild<QPushButton*>("other"), nullptr);
    QSignalSpy changed(&button, &CSkinColorBtn::ColourChanged);
    // Clicking colour16 sets red and emits ColourChanged exactly once.
    button.Popup()->findChild<QToolButton*>("colour16")->click();
    EXPECT_EQ(button.Colour(), MakeColourRef(255, 0, 0));
    ASSERT_EQ(changed.count(), 1);
}

TEST_F(ColourButton, OtherOpensTheColourDialog)
{
    QColor offered;
    SetColourPicker([&](QWidget*, const QColor& initial) -> std::optional<QColor> {
        offered = initial;
        // The picker receives the current colour 1, 2, 3, and its returned colour becomes the
        // button's colour.
        return QColor(10, 20, 30);
    });
    button.SetColour(MakeColourRef(1, 2, 3));
    button.EnableOtherButton("other");
    button.ShowColourPopup();
    QSignalSpy changed(&button, &CSkinColorBtn::ColourChanged);
    button.Popup()->findChild<QPushButton*>("other")->click();
    EXPECT_EQ(offered, QColor(1, 2, 3));
    EXPECT_EQ(button.Colour(), MakeColourRef(10, 20, 30));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ColourButton, CancellingTheColourDialogKeepsTheColour)
{
    // Returning nullopt acts as cancelling: the colour stays 1, 2, 3 and no signal is sent.
    SetColourPicker([](QWidget*, const QColor&) -> std::optional<QColor> { return std::nullopt; });
    button.SetColour(MakeColourRef(1, 2, 3));
    button.EnableOtherButton("other");
    button.ShowColourPopup();
    QSignalSpy changed(&button, &CSkinColorBtn::ColourChanged);
    button.Popup()->findChild<QPushButton*>("other")->click();
    EXPECT_EQ(button.Colour(), MakeColourRef(1, 2, 3));
    EXPECT_EQ(changed.count(), 0);
}

}  // namespace
