/*
 * Keeps the full text in m_said and shows it shortened to the label's current width, redoing this
 * on every Say and every resize so the shown form always fits the width in effect.
 */
#include "app/StatusLine.h"

#include <QTextDocument>

StatusLine::StatusLine(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("WindowStatus"));
    // File names come from the user: never taken for markup.
    setTextFormat(Qt::PlainText);
    setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    hide();
}

void StatusLine::Say(const QString& text)
{
    m_said = text;
    Fit();
    show();
}

void StatusLine::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Fit();
}

void StatusLine::Fit()
{
    const QString shown = fontMetrics().elidedText(m_said, Qt::ElideMiddle, width());
    setText(shown);
    // The tooltip is empty while the whole text fits, so a tooltip appears only for shortened
    // text.
    setToolTip(shown == m_said ? QString() : Qt::convertFromPlainText(m_said));
}
