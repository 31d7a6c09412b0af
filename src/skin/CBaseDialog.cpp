#include "CBaseDialog.h"

#include "SkinImages.h"
#include "SkinMask.h"
#include "storage/CIniFile.h"

#include <QDir>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

// Silent unless enabled ("tessel.skin.debug=true"): the first paint after each show, which is when the
// user sees the window open.
Q_LOGGING_CATEGORY(lcSkin, "tessel.skin", QtWarningMsg)

namespace {

[[noreturn]] void EndWithoutSkin(const char* what, const QString& path)
{
    std::fprintf(stderr, "tessel: cannot read the skin %s \"%s\"\n", what, qPrintable(path));
    std::fflush(stderr);
    std::_Exit(0);
}

// Reads only the file's header: enough to know the picture is there and readable.
QString FindSkinPicture(const QString& skinDir, const QString& name, const char* what)
{
    const QString path = QDir(skinDir).filePath(name);
    if (name.isEmpty() || !SkinImageSize(path).isValid())
        EndWithoutSkin(what, path);
    return path;
}

QImage DecodeSkinPicture(const QString& path, const char* what)
{
    QImage picture = LoadSkinImage(path);
    if (picture.isNull())
        EndWithoutSkin(what, path);
    return picture;
}

}  // namespace

CBaseDialog::CBaseDialog(QWidget* parent, QString iniPath, QString skinDir)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_iniPath(std::move(iniPath)),
      m_skinDir(std::move(skinDir))
{
    // The background picture covers the whole dialog: nothing needs filling under it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_releaseTimer.setSingleShot(true);
    connect(&m_releaseTimer, &QTimer::timeout, this, &CBaseDialog::ReleaseSkin);
}

void CBaseDialog::ReleaseSkinWhenHiddenFor(std::chrono::milliseconds delay)
{
    m_releaseTimer.setInterval(delay);
    m_releaseAfterHiding = true;
}

void CBaseDialog::setVisible(bool visible)
{
    if (visible && !m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    if (visible && !SkinDecoded())
        DecodeSkin();
    if (visible && !isVisible())
        m_paintedSinceShow = false;
    QDialog::setVisible(visible);
}

void CBaseDialog::done(int result)
{
    m_background = QImage();
    m_initialised = false;
    QDialog::done(result);
}

void CBaseDialog::OnInitDialog()
{
    LoadSkin();
}

void CBaseDialog::LoadSkin()
{
    FindSkin();
    DecodeSkin();
}

void CBaseDialog::FindSkin()
{
    const CIniFile ini(m_iniPath);
    const QString mainName = ini.GetString(u"SCREEN", u"Main", QString());
    const QString maskName = ini.GetString(u"SCREEN", u"Mask", mainName);
    m_backgroundPath = FindSkinPicture(m_skinDir, mainName, "background");
    m_maskPath = FindSkinPicture(m_skinDir, maskName, "mask");
    // Fixed, and so told to the window system: a tiling desktop floats such a window instead of stretching
    // it over the screen with the picture in a corner.
    setFixedSize(SkinImageSize(m_backgroundPath));
}

// The shape is cut on another thread while this one decodes the background.
void CBaseDialog::DecodeSkin()
{
    QFuture<std::optional<QRegion>> shape = QtConcurrent::run([path = m_maskPath]() -> std::optional<QRegion> {
        const QImage mask = LoadSkinImage(path);
        return mask.isNull() ? std::nullopt : std::optional(MaskRegion(mask));
    });
    m_background = DecodeSkinPicture(m_backgroundPath, "background");
    const std::optional<QRegion> region = shape.result();
    if (!region)
        EndWithoutSkin("mask", m_maskPath);
    setFixedSize(m_background.size());
    raise();
    setMask(*region);
    update();
}

void CBaseDialog::ReleaseSkin()
{
    m_background = QImage();
}

void CBaseDialog::showEvent(QShowEvent* event)
{
    m_releaseTimer.stop();
    QDialog::showEvent(event);
}

void CBaseDialog::hideEvent(QHideEvent* event)
{
    if (m_releaseAfterHiding && SkinDecoded())
        m_releaseTimer.start();
    QDialog::hideEvent(event);
}

// Only the parts to be painted are drawn: the key picture changes a hundred small places at a time.
void CBaseDialog::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& part : event->region())
        painter.drawImage(part.topLeft(), m_background, part);
    if (!std::exchange(m_paintedSinceShow, true))
        qCDebug(lcSkin) << metaObject()->className() << "painted";
}

// A press on the dialog itself (not on a control) moves the window, as a press on a caption would.
void CBaseDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QDialog::mousePressEvent(event);
    if (windowHandle() != nullptr && windowHandle()->startSystemMove())
        return;
    // Platforms without a system move: follow the pointer ourselves.
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void CBaseDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void CBaseDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}
