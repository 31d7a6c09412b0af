#include "CBaseDialog.h"

#include "SkinMask.h"
#include "storage/CIniFile.h"

#include <QDir>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <utility>

// Silent unless enabled ("tessel.skin.debug=true"): the first paint after each show, which is when the
// user sees the window open.
Q_LOGGING_CATEGORY(lcSkin, "tessel.skin", QtWarningMsg)

namespace {

QImage LoadSkinPicture(const QString& skinDir, const QString& name, const char* what)
{
    const QString path = QDir(skinDir).filePath(name);
    QImage picture;
    if (name.isEmpty() || !picture.load(path)) {
        std::fprintf(stderr, "tessel: cannot read the skin %s \"%s\"\n", what, qPrintable(path));
        std::fflush(stderr);
        std::_Exit(0);
    }
    return picture;
}

}  // namespace

CBaseDialog::CBaseDialog(QWidget* parent, QString iniPath, QString skinDir)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_iniPath(std::move(iniPath)), m_skinDir(std::move(skinDir))
{
}

void CBaseDialog::setVisible(bool visible)
{
    if (visible && !m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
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
    const CIniFile ini(m_iniPath);
    const QString mainName = ini.GetString(u"SCREEN", u"Main", QString());
    const QString maskName = ini.GetString(u"SCREEN", u"Mask", mainName);
    m_background = LoadSkinPicture(m_skinDir, mainName, "background");
    const QImage mask = LoadSkinPicture(m_skinDir, maskName, "mask");
    resize(m_background.size());
    raise();
    setMask(MaskRegion(mask));
    update();
}

void CBaseDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_background);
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
