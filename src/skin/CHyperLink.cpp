#include "CHyperLink.h"

#include "platform/Prompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QUrl>

CHyperLink::CHyperLink(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    m_opener = [](const QString& address) { return QDesktopServices::openUrl(QUrl::fromUserInput(address)); };
    Restyle();
}

void CHyperLink::SetURL(const QString& address)
{
    m_address = address;
    setToolTip(address);
    if (text().isEmpty())
        setText(address);
}

void CHyperLink::SetColours(ColourRef link, ColourRef visited, ColourRef hover)
{
    m_link = link;
    m_visitedColour = visited;
    m_hoverColour = hover;
    Restyle();
}

// Underlined only while the pointer is over the link.
void CHyperLink::Restyle()
{
    const ColourRef colour = m_hover ? m_hoverColour : m_visited ? m_visitedColour : m_link;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(colour));
    setPalette(p);
    QFont f = font();
    f.setUnderline(m_hover);
    setFont(f);
    update();
}

void CHyperLink::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    Restyle();
    QLabel::enterEvent(event);
}

void CHyperLink::leaveEvent(QEvent* event)
{
    m_hover = false;
    Restyle();
    QLabel::leaveEvent(event);
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Follow();
    QLabel::mouseReleaseEvent(event);
}

// The desktop only says yes or no; a local file or folder that is not there is named as such, anything
// else has no program to open it.
QString CHyperLink::FailureReason() const
{
    const QUrl url = QUrl::fromUserInput(m_address);
    if (url.isLocalFile()) {
        const QFileInfo file(url.toLocalFile());
        if (!file.dir().exists())
            return "The specified path was not found.";
        if (!file.exists())
            return "The specified file was not found.";
    }
    return "There is no application associated\nwith the given filename extension.";
}

void CHyperLink::Follow()
{
    if (m_opener(m_address)) {
        m_visited = true;
        Restyle();
        return;
    }
    QApplication::beep();
    if (m_prompts == nullptr)
        return;
    // Shown from the event loop, not inside the click: the message runs a loop of its own, in which the
    // link's dialog may be closed and deleted, and the click's delivery would then return into freed
    // widgets. Dropped when the link is gone first.
    QMetaObject::invokeMethod(
        this, [prompts = m_prompts, reason = FailureReason()] { prompts->Message(reason); }, Qt::QueuedConnection);
}
