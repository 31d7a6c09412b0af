/*
 * Logs form a stack through m_outer, with g_current on top, so a nested log restores its outer one
 * when destroyed; DrawSkinText notes non-empty texts in the top log.
 */
#include "SkinText.h"

#include <QPainter>

namespace {

TextLog* g_current = nullptr;

}  // namespace

TextLog::TextLog(Texts texts) : m_texts(texts), m_outer(g_current)
{
    g_current = this;
}

TextLog::~TextLog()
{
    g_current = m_outer;
}

TextLog* TextLog::Current()
{
    return g_current;
}

void DrawSkinText(QPainter& painter, const QRectF& rect, int flags, const QString& text)
{
    TextLog* log = TextLog::Current();
    if (log != nullptr && !text.isEmpty())
        log->Note({text, QString(), rect, flags, painter.font(), painter.pen().color(), painter.transform()});
    if (log == nullptr || log->Draws())
        painter.drawText(rect, flags, text);
}
