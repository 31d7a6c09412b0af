/*
 * Builds one dark palette from fixed colours and installs it, with the Fusion style, for the whole
 * application. DarkPalette fills the same roles for the active, inactive and disabled groups;
 * UseDarkPalette applies the result.
 */
#include "app/DarkPalette.h"

#include <QApplication>
#include <QStyleFactory>

namespace {

// The skin's colours: its window body, wells, caps and legends, and its cyan accent.
const QColor kWindow{0x1e, 0x21, 0x27};
const QColor kBase{0x15, 0x17, 0x1b};
const QColor kRaised{0x2b, 0x2f, 0x37};
const QColor kEdgeLight{0x45, 0x4b, 0x57};
const QColor kEdge{0x36, 0x3b, 0x45};
const QColor kShade{0x0d, 0x0f, 0x12};
const QColor kText{0xe6, 0xe9, 0xee};
const QColor kDimText{0x9a, 0xa0, 0xab};
const QColor kHighlight{0x0a, 0x6e, 0x84};
const QColor kLink{0x1e, 0xc8, 0xe6};
const QColor kVisitedLink{0xa8, 0x94, 0xf0};

}  // namespace

QPalette DarkPalette()
{
    QPalette palette;
    // Active and inactive are alike; only the disabled group differs, in dimmed text and a
    // highlight that falls back to the raised grey with dimmed text on it.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor& text = disabled ? kDimText : kText;
        palette.setColor(group, QPalette::Window, kWindow);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, kBase);
        palette.setColor(group, QPalette::AlternateBase, kWindow);
        palette.setColor(group, QPalette::Text, text);
        // Placeholder text stays dim in every group, so it differs from entered text.
        palette.setColor(group, QPalette::PlaceholderText, kDimText);
        palette.setColor(group, QPalette::Button, kRaised);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, Qt::white);
        palette.setColor(group, QPalette::ToolTipBase, kRaised);
        // Tooltips keep bright text even when disabled, as ToolTipText is not switched by group.
        palette.setColor(group, QPalette::ToolTipText, kText);
        palette.setColor(group, QPalette::Light, kEdgeLight);
        palette.setColor(group, QPalette::Midlight, kEdge);
        palette.setColor(group, QPalette::Mid, kRaised);
        palette.setColor(group, QPalette::Dark, kBase);
        palette.setColor(group, QPalette::Shadow, kShade);
        palette.setColor(group, QPalette::Highlight, disabled ? kRaised : kHighlight);
        palette.setColor(group, QPalette::HighlightedText, disabled ? kDimText : QColor(Qt::white));
        palette.setColor(group, QPalette::Link, kLink);
        palette.setColor(group, QPalette::LinkVisited, kVisitedLink);
    }
    return palette;
}

void UseDarkPalette()
{
    // Other styles (a desktop's own) may draw some parts from their own colours, light on this palette.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    // Set after the style, since switching styles resets the application's palette to the
    // defaults.
    QApplication::setPalette(DarkPalette());
}
