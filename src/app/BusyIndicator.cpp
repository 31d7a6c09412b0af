#include "app/BusyIndicator.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>

#include <chrono>

namespace {

constexpr auto kFrameInterval = std::chrono::milliseconds(50);
constexpr auto kHideDelay = std::chrono::milliseconds(100);
constexpr qint64 kProgressAfterMs = 500;
constexpr int kProgressHeight = 6;

}  // namespace

BusyIndicator::BusyIndicator(QLabel& picture, const QString& skinDir)
    : m_picture(picture), m_progress(new QProgressBar(picture.parentWidget()))
{
    for (int i = 0; i < kFrameCount; ++i)
        m_frames[std::size_t(i)] = QPixmap(QDir(skinDir).filePath(QStringLiteral("jdt%1.bmp").arg(i + 1)));
    m_frameTimer.setInterval(kFrameInterval);
    connect(&m_frameTimer, &QTimer::timeout, this, &BusyIndicator::NextFrame);
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(kHideDelay);
    connect(&m_hideTimer, &QTimer::timeout, this, &BusyIndicator::HideNow);

    const QRect area = picture.geometry();
    m_progress->setGeometry(area.left(), area.bottom() + 2, area.width(), kProgressHeight);
    m_progress->setTextVisible(false);
    m_progress->hide();
}

void BusyIndicator::Begin()
{
    if (m_depth++ > 0)
        return;
    m_hideTimer.stop();
    m_since.start();
    if (!m_frameTimer.isActive()) {
        m_frame = 0;
        m_picture.setPixmap(m_frames[0]);
        m_frameTimer.start();
    }
    m_picture.show();
    m_picture.raise();
}

void BusyIndicator::End()
{
    if (m_depth == 0 || --m_depth > 0)
        return;
    m_hideTimer.start();
}

void BusyIndicator::ShowProgress(int sent, int planned)
{
    if (m_depth == 0 || planned <= 0)
        return;
    m_progress->setRange(0, planned);
    m_progress->setValue(std::min(sent, planned));
    if (!m_progress->isVisible() && m_since.elapsed() >= kProgressAfterMs) {
        m_progress->show();
        m_progress->raise();
    }
}

bool BusyIndicator::Showing() const
{
    return m_depth > 0 || m_hideTimer.isActive();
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
