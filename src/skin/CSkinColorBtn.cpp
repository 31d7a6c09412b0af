/*
 * A colour-picking push button. It paints a swatch of the current colour, falling back to an
 * automatic colour, beside a grey arrow. A click opens a popup frame with one small button per
 * palette colour, laid out in m_columns columns, plus an optional button that opens the full
 * colour dialog. Picking either way closes the popup, stores the colour and emits ColourChanged.
 * m_popup points at the open popup and is cleared by the popup's destroyed signal.
 */
#include "CSkinColorBtn.h"

#include "ColourDialog.h"
#include "ColourPalette.h"

#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr ColourRef kArrowGrey = 0x8B9294;
constexpr ColourRef kFrameGrey = 0x646464;

}  // namespace

CSkinColorBtn::CSkinColorBtn(QWidget* parent)
    : QPushButton(parent), m_palette(kColourButtonPalette.begin(), kColourButtonPalette.end())
{
    connect(this, &QPushButton::clicked, this, &CSkinColorBtn::ShowColourPopup);
}

// An open popup goes first, while the button it reports back to is still whole.
CSkinColorBtn::~CSkinColorBtn()
{
    if (m_popup != nullptr) {
        // Disconnecting first keeps the popup's destroyed handler from updating this button while
        // it is being destroyed.
        disconnect(m_popup, nullptr, this, nullptr);
        delete m_popup;
    }
}

void CSkinColorBtn::SetColour(ColourRef colour)
{
    m_colour = colour;
    update();
}

void CSkinColorBtn::SetAutomaticColour(ColourRef colour)
{
    m_automatic = colour;
    update();
}

void CSkinColorBtn::EnableOtherButton(const QString& text)
{
    m_otherText = text;
}

void CSkinColorBtn::SetColumnsNumber(int columns)
{
    // Never below 1, because the popup grid divides by it.
    m_columns = std::max(1, columns);
}

void CSkinColorBtn::SetPaletteColours(std::vector<ColourRef> colours)
{
    m_palette = std::move(colours);
}

void CSkinColorBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    // Swatch: the button grown by one pixel, its right edge moved to half the width plus five.
    const QRect grown = r.adjusted(-1, -1, 1, 1);
    QRect swatch = grown;
    // For a 40 by 20 button, grown spans x -1 to 40 with width 42, so the swatch's right edge is
    // 41 / 2 + 5 - 1 = 24.
    swatch.setRight((grown.left() + grown.width()) / 2 + 5 - 1);
    p.setPen(ToQColor(kFrameGrey));
    p.setBrush(Qt::NoBrush);
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
    // Without its own colour the button shows the automatic one; a disabled button shows only the
    // frame.
    const ColourRef shown = m_colour != kNoColour ? m_colour : m_automatic;
    if (shown != kNoColour && isEnabled())
        p.fillRect(swatch.adjusted(1, 1, -1, -1), ToQColor(shown));

    // Arrow part: grey, from just right of the middle to the right edge, with a small black triangle.
    QRect arrow = r.adjusted(-1, -2, 1, 2);
    // In the same 40-pixel example, left = 41 / 2 - 1 + 3 = 22, so the grey runs from x 22 to 40.
    arrow.setLeft((arrow.left() + arrow.width()) / 2 + arrow.left() + 3);
    p.fillRect(arrow, ToQColor(kArrowGrey));
    const int right = grown.left() + grown.width();
    const int mid = grown.top() + grown.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // With the 40 by 20 button, right is 41 and mid is 10, which gives a downward triangle at (30,
    // 8), (36, 8) and (33, 11).
    p.drawPolygon(QPolygon{QPoint(right - 11, mid - 2), QPoint(right - 5, mid - 2), QPoint(right - 8, mid + 1)});

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = r;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void CSkinColorBtn::ShowColourPopup()
{
    // Any earlier popup is deleted first; its destroyed handler clears m_popup before the new one
    // is assigned.
    delete m_popup;
    m_popup = new QFrame(this, Qt::Popup);
    // Closing deletes the frame, and the destroyed handler then clears m_popup and repaints the
    // button.
    m_popup->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_popup, &QObject::destroyed, this, [this] {
        m_popup = nullptr;
        update();
    });
    auto* column = new QVBoxLayout(m_popup);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    column->addLayout(grid);
    for (std::size_t i = 0; i < m_palette.size(); ++i) {
        const ColourRef colour = m_palette[i];
        auto* cell = new QToolButton(m_popup);
        cell->setFixedSize(18, 18);
        cell->setStyleSheet(QString("background-color: %1; border: 1px solid #646464;").arg(ToQColor(colour).name()));
        cell->setObjectName(QString("colour%1").arg(i));
        // Each cell keeps its own colour, captured by value.
        connect(cell, &QToolButton::clicked, this, [this, colour] { Choose(colour); });
        // The layout fills rows first: with 5 columns, colour 7 goes to row 1, column 2.
        grid->addWidget(cell, int(i) / m_columns, int(i) % m_columns);
    }
    if (!m_otherText.isEmpty()) {
        auto* other = new QPushButton(m_otherText, m_popup);
        other->setObjectName("other");
        connect(other, &QPushButton::clicked, this, &CSkinColorBtn::ChooseOther);
        column->addWidget(other);
    }
    // Opens just below the button's bottom-left corner.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
}

void CSkinColorBtn::Choose(ColourRef colour)
{
    // The popup is taken down before the change is stored and reported.
    if (m_popup != nullptr)
        m_popup->close();
    SetColour(colour);
    emit ColourChanged(colour);
}

void CSkinColorBtn::ChooseOther()
{
    if (m_popup != nullptr)
        m_popup->close();
    // Without its own colour the dialog starts from 0, not from the automatic colour. An empty
    // result from the dialog changes nothing.
    const ColourRef start = m_colour != kNoColour ? m_colour : 0;
    if (const std::optional<QColor> chosen = PickColour(this, ToQColor(start)))
        Choose(ToColourRef(*chosen));
}

void CSkinColorBtn::focusOutEvent(QFocusEvent* event)
{
    setDown(false);
    QPushButton::focusOutEvent(event);
    // Repaints at once, so the focus rectangle disappears immediately.
    repaint();
}

void CSkinColorBtn::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    update();
}

void CSkinColorBtn::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    update();
}
