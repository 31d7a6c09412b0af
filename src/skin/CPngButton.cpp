/*
 * Draws a button entirely from sheet pictures. The owner hands it one sheet per look (normal,
 * hover, pressed, disabled, checked), an offset into the sheets, optional alternate sheets and a
 * text style. Each paint picks one sheet and one text colour and copies the matching rectangle.
 * Choose decides the look from the enabled state, alternate mode, the button's down state, the
 * hover flag kept by the enter and leave handlers, and the checked flag. Text, when shown, is
 * drawn over the picture, possibly turned, and an owner callback runs after every paint.
 */
#include "CPngButton.h"

#include "SkinSheet.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

CPngButton::CPngButton(QWidget* parent) : QAbstractButton(parent)
{
}

void CPngButton::SetImages(int x, int y, const SkinSheet* normal, const SkinSheet* hover, const SkinSheet* pressed,
                           const SkinSheet* disabled, const SkinSheet* checked)
{
    m_offset = QPoint(x, y);
    SetSheets({normal, hover, pressed, disabled, checked});
}

void CPngButton::SetSheets(const SheetSet& sheets)
{
    m_sheets = {sheets.normal, sheets.hover, sheets.pressed, sheets.disabled, sheets.checked};
    // Hover and pressed are cleared before the repaint, so a newly set look starts from the normal
    // or checked sheet until the pointer next enters.
    ResetTracking();
    PaintNow();
}

void CPngButton::SetAlternate(const SkinSheet* off, const SkinSheet* on, bool mode, int selector)
{
    m_altOff = off;
    m_altOn = on;
    m_altMode = mode;
    m_altSelector = selector;
    // Same reset as SetSheets. While mode is on, selector picks the sheet: any non-zero value
    // shows on, and zero shows off.
    ResetTracking();
    PaintNow();
}

void CPngButton::SetChecked(bool checked, bool paintNow)
{
    m_checked = checked;
    // Without paintNow nothing is scheduled; the new state shows at the button's next paint.
    if (paintNow)
        PaintNow();
}

void CPngButton::SetTextStyle(bool showText, int points, const QString& face, ColourRef normal, ColourRef hover,
                              ColourRef pressed, ColourRef disabled, ColourRef checked, unsigned format)
{
    m_showText = showText;
    m_points = points;
    m_face = face;
    m_colours = {normal, hover, pressed, disabled, checked};
    m_format = format;
    update();
}

void CPngButton::SetTextAngle(int tenthsOfDegree, bool rotated)
{
    m_angle = tenthsOfDegree;
    m_rotated = rotated;
    update();
}

void CPngButton::SetTooltipText(const QString& text, bool activate)
{
    // An empty text changes nothing, not even an active tooltip.
    if (text.isEmpty())
        return;
    m_tooltip = text;
    // Tooltips carry names the user typed (macros, profiles): one that reads like markup is shown as the
    // text it is, not rendered.
    const QString shown = Qt::mightBeRichText(m_tooltip) ? Qt::convertFromPlainText(m_tooltip) : m_tooltip;
    // With activate false the tooltip is hidden, while the text stays stored in m_tooltip.
    setToolTip(activate ? shown : QString());
}

void CPngButton::ResetTracking()
{
    m_hover = false;
    setDown(false);
}

// Disabled wins over everything, then the alternate (switch-mark) sheets, then pressed, hover and
// checked: hovering a checked key shows the hover look so the pointer is always visible.
CPngButton::Choice CPngButton::Choose() const
{
    if (!isEnabled())
        return {m_sheets[Disabled], m_colours[Disabled]};
    // Alternate sheets ignore pressed, hover and checked, and their text uses the normal colour.
    if (m_altMode)
        return {m_altSelector != 0 ? m_altOn : m_altOff, m_colours[Normal]};
    if (isDown())
        return {m_sheets[Pressed], m_colours[Pressed]};
    if (m_hover)
        return {m_sheets[Hover], m_colours[Hover]};
    if (m_checked)
        return {m_sheets[Checked], m_colours[Checked]};
    return {m_sheets[Normal], m_colours[Normal]};
}

void CPngButton::paintEvent(QPaintEvent*)
{
    const Choice choice = Choose();
    QPainter painter(this);
    if (choice.sheet != nullptr && !choice.sheet->IsNull()) {
        // The picture comes from one pixel up and to the left of the button's own place; whatever of that
        // rectangle lies outside the sheet is left unpainted.
        choice.sheet->Draw(painter, QPoint(0, 0), QRect(m_offset - QPoint(1, 1), size()));
    }
    // Records the sheet just chosen, null included.
    m_shown = choice.sheet;
    if (m_showText)
        DrawText(painter, choice.colour);
    painter.end();
    // The flag compares sheet pointers, so it is also true when the chosen state shares the normal
    // sheet, or when both are null; the painter is already ended when the callback runs.
    if (m_afterPaint)
        m_afterPaint(this, choice.sheet == m_sheets[Normal]);
}

void CPngButton::DrawText(QPainter& painter, ColourRef colour)
{
    const QString text = this->text().left(260);
    QFont font(m_face);
    // Points become pixels at the widget's vertical DPI: 8 points at 96 DPI give 10.67, rounded to
    // 11 pixels. The result is never below 1.
    font.setPixelSize(std::max(1, int(std::lround(m_points * logicalDpiY() / 72.0))));
    // Rotated text is drawn in the heaviest weight.
    font.setWeight(m_rotated ? QFont::Black : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    const QFontMetrics metrics(font);
    const int cx = metrics.horizontalAdvance(text);
    const int cy = metrics.height();

    QRect r = rect();
    // m_angle is in tenths of a degree: 900 gives 90 degrees, so a is pi / 2.
    const double a = m_angle / 10.0 * 3.1415927 / 180.0;
    if (m_rotated) {
        // Move the box so that the turned text ends up centred in the button.
        const int rw = int(std::cos(a) * cx);
        const int rh = int(std::sin(a) * cx);
        if (rw < r.width())
            r.setLeft(r.left() + (r.width() - rw) / 2 - int(std::sin(a) * cy * 0.5));
        if (rh < r.height())
            r.setBottom(r.bottom() - (r.height() - rh) / 2 - int(std::cos(a) * cy * -0.5));
    }
    int x = r.left();
    if (m_format & kAlignCentre)
        x = r.left() + (r.width() - cx) / 2;
    else if (m_format & kAlignRight)
        x = r.right() + 1 - cx;
    int y = r.top();
    // Vertical alignment is only honoured in single-line format; otherwise the text starts at the
    // top.
    if (m_format & kSingleLine) {
        if (m_format & kAlignBottom)
            y = r.bottom() + 1 - cy;
        else if (m_format & kAlignVCentre)
            y = r.top() + (r.height() - cy) / 2;
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(ToQColor(colour));
    painter.translate(x, y);
    // Negative because QPainter turns clockwise for positive angles, so positive tenths turn the
    // text anticlockwise about its top-left corner at (x, y).
    painter.rotate(-m_angle / 10.0);
    painter.drawText(QRect(0, 0, cx, cy), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.restore();
}

void CPngButton::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CPngButton::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}
