/*
 * Shows and hides the busy picture and its progress bar on the window's thread. Begin and End
 * count nesting in m_depth. The event filter on the picture's window starts the frame timer when
 * the window shows during a job and stops it when the window hides. StartTurning decodes the
 * frames on first use only, and HideNow is the one place that takes both picture and bar away.
 */
#include "app/BusyIndicator.h"

#include "skin/SkinImages.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>

#include <chrono>
#include <utility>

namespace {

constexpr auto kFrameInterval = std::chrono::milliseconds(50);
constexpr auto kHideDelay = std::chrono::milliseconds(100);
constexpr qint64 kProgressAfterMs = 500;
constexpr int kProgressHeight = 6;

}  // namespace

BusyIndicator::BusyIndicator(QLabel& picture, const QString& skinDir)
    : m_picture(picture), m_skinDir(skinDir), m_progress(new QProgressBar(picture.parentWidget()))
{
    m_frameTimer.setInterval(kFrameInterval);
    connect(&m_frameTimer, &QTimer::timeout, this, &BusyIndicator::NextFrame);
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(kHideDelay);
    connect(&m_hideTimer, &QTimer::timeout, this, &BusyIndicator::HideNow);
    picture.window()->installEventFilter(this);

    const QRect area = picture.geometry();
    // QRect::bottom() is the last row inside the picture, so a picture at y 100 with height 40
    // ends at row 139 and the bar starts at 141.
    m_progress->setGeometry(area.left(), area.bottom() + 2, area.width(), kProgressHeight);
    m_progress->setTextVisible(false);
    m_progress->hide();
}

void BusyIndicator::Begin()
{
    // Only the outermost Begin does anything; inner ones just deepen the count.
    if (m_depth++ > 0)
        return;
    m_hideTimer.stop();
    m_since.start();
    // An active frame timer means the previous job's picture is still turning in its hide delay:
    // it keeps its frame instead of jumping back to 0.
    if (!m_frameTimer.isActive()) {
        m_frame = 0;
        if (WindowShown())
            StartTurning();
    }
    m_picture.show();
    m_picture.raise();
}

void BusyIndicator::End()
{
    // An End with no Begin open is ignored, so the count never goes below zero.
    if (m_depth == 0 || --m_depth > 0)
        return;
    if (WindowShown())
        m_hideTimer.start();
    else
        HideNow();
}

void BusyIndicator::ShowProgress(int sent, int planned)
{
    if (m_depth == 0 || planned <= 0)
        return;
    m_progress->setRange(0, planned);
    m_progress->setValue(std::min(sent, planned));
    // The bar appears once 500 ms have passed since the outermost Begin; 3 sent of 10 planned at
    // 600 ms shows it at 30%.
    if (!m_progress->isVisible() && m_since.elapsed() >= kProgressAfterMs) {
        m_progress->show();
        m_progress->raise();
    }
}

bool BusyIndicator::Showing() const
{
    return m_depth > 0 || m_hideTimer.isActive();
}

bool BusyIndicator::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Show && m_depth > 0 && !m_frameTimer.isActive()) {
        StartTurning();
    } else if (event->type() == QEvent::Hide) {
        m_frameTimer.stop();
        // A hide still pending when the window hides happens at once, since its delay only matters
        // while the picture can be seen.
        if (m_hideTimer.isActive()) {
            m_hideTimer.stop();
            HideNow();
        }
    }
    return false;
}

bool BusyIndicator::WindowShown() const
{
    return m_picture.window()->isVisible();
}

void BusyIndicator::StartTurning()
{
    if (!std::exchange(m_framesDecoded, true)) {
        for (int i = 0; i < kFrameCount; ++i)
            m_frames[std::size_t(i)] = LoadSkinPixmap(QDir(m_skinDir).filePath(QStringLiteral("jdt%1.bmp").arg(i + 1)));
    }
    m_picture.setPixmap(m_frames[std::size_t(m_frame)]);
    m_frameTimer.start();
}

void BusyIndicator::NextFrame()
{
    m_frame = (m_frame + 1) % kFrameCount;
    m_picture.setPixmap(m_frames[std::size_t(m_frame)]);
}

void BusyIndicator::HideNow()
{
    m_frameTimer.stop();
    m_picture.hide();
    m_progress->hide();
}
