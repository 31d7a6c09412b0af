// The program's one dark palette: the widgets the skin does not draw (message boxes, file dialogs, the
// drop-down lists, menus) are dark like the skinned windows, and every text in them reads.
#include "app/DarkPalette.h"
#include "skin/TextContrast.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Style and palette are application-wide, so both are saved before UseDarkPalette and restored
// afterwards, or they would carry into later tests.
class DarkPaletteTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_style = QApplication::style()->name();
        m_palette = QApplication::palette();
        UseDarkPalette();
    }
    void TearDown() override
    {
        QApplication::setStyle(m_style);
        QApplication::setPalette(m_palette);
    }

private:
    QString m_style;
    QPalette m_palette;
};

// One text role checked against the role it is drawn on; name only labels a failure.
struct TextPair {
    const char* name;
    QPalette::ColorRole text;
    QPalette::ColorRole background;
};

TEST_F(DarkPaletteTest, TheWidgetsTheSkinDoesNotDrawAreDarkAndTheirTextsRead)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("caption"), QStringLiteral("text"));
    QFileDialog files;
    // Only a dialog that Qt draws itself takes its colours from the application palette.
    files.setOption(QFileDialog::DontUseNativeDialog);
    QComboBox list;
    QMenu menu;
    const std::pair<const char*, const QWidget*> widgets[] = {
        {"message box", &box}, {"file dialog", &files}, {"drop-down list", list.view()}, {"menu", &menu}};
    const TextPair pairs[] = {{"window text", QPalette::WindowText, QPalette::Window},
                              {"text", QPalette::Text, QPalette::Base},
                              {"alternate rows", QPalette::Text, QPalette::AlternateBase},
                              {"button", QPalette::ButtonText, QPalette::Button},
                              {"selection", QPalette::HighlightedText, QPalette::Highlight},
                              {"tooltip", QPalette::ToolTipText, QPalette::ToolTipBase},
                              {"placeholder", QPalette::PlaceholderText, QPalette::Base},
                              {"link", QPalette::Link, QPalette::Base}};
    // Relative luminance runs from 0 for black to 1 for white; Window and Base must stay below
    // this value.
    constexpr double kDark = 0.05;  // relative luminance: the skin's body is about 0.015
    QFont font;
    // Required is asked for the contrast a 10-point font needs, and every pair below is held to
    // that one ratio.
    font.setPointSize(10);
    for (const auto& [name, widget] : widgets) {
        SCOPED_TRACE(name);
        const QPalette& palette = widget->palette();
        EXPECT_LT(TextContrast::RelativeLuminance(palette.color(QPalette::Window)), kDark);
        EXPECT_LT(TextContrast::RelativeLuminance(palette.color(QPalette::Base)), kDark);
        // Inactive and disabled widgets draw with their own colour groups, so every pair must read
        // in each of the three.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (const TextPair& pair : pairs) {
                const double ratio =
                    TextContrast::Ratio(palette.color(group, pair.text), palette.color(group, pair.background));
                EXPECT_GE(ratio, TextContrast::Required(font)) << pair.name << " in colour group " << group;
            }
        }
    }
}

}  // namespace
