#include "DialogRenderer.h"

#include "LookPainter.h"
#include "Theme.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTextStream>

#include <stdexcept>

namespace {

[[noreturn]] void Fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

void Save(const QImage& image, const QDir& out, const QString& name, const char* format, int quality = -1)
{
    const QString path = out.filePath(name);
    if (!image.convertToFormat(QImage::Format_RGB32).save(path, format, quality))
        Fail("cannot write " + path);
}

QString StateOf(const SkinElement& e, const SkinImage& image)
{
    const bool inGroup = image.allGroups || (!e.group.isEmpty() && image.groups.contains(e.group));
    if (!inGroup)
        return "normal";
    return image.state == "x" ? e.xLook : image.state;
}

// Buttons copy their picture from one pixel up and to the left of their own place, so every state
// image is drawn shifted by (-1, -1) against the background to line up with it on screen.
QImage RenderScene(const SkinDialog& dialog, const SkinImage& image, bool shifted)
{
    QImage canvas(dialog.size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Theme::kWindow);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (shifted)
        p.translate(-1, -1);
    if (image.kind == "arrows") {
        canvas.fill(Theme::kChannel);
        for (const SkinElement& e : dialog.elements)
            if (e.look == "arrowframe")
                PaintArrowFrame(p, e.rect, e.glyph == "up", e.frame);
        return canvas;
    }
    for (const SkinElement& raw : dialog.elements) {
        if (raw.hidden)
            continue;
        const SkinElement e = WithVariant(raw, image.variant);
        if (!e.page.isEmpty() && e.page != image.page)
            continue;
        PaintElement(p, e, StateOf(e, image), image.page);
    }
    return canvas;
}

QImage RenderMask(const SkinDialog& dialog)
{
    QImage mask(dialog.size, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter p(&mask);
    // No antialiasing: the window shape keeps exactly the pixels that are not pure white.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRect(QPoint(0, 0), dialog.size), dialog.corner, dialog.corner);
    return mask;
}

void WriteIni(const SkinDialog& dialog, const QDir& out)
{
    const QString path = out.filePath(dialog.ini);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Fail("cannot write " + path);
    QTextStream ini(&file);
    ini << "[SCREEN]\n";
    ini << "Main=" << dialog.background << "\n";
    ini << "Mask=" << dialog.mask << "\n";
    if (!dialog.link.isEmpty())
        ini << "Link=" << dialog.link << "\n";
    for (const char* section : {"BUTTONINFO", "BUTTONINFO2"}) {
        QSet<QString> seen;
        bool header = false;
        for (const SkinElement& e : dialog.elements) {
            if (e.key.isEmpty() || e.section != section)
                continue;
            if (seen.contains(e.key.toUpper()))
                Fail(dialog.ini + ": key " + e.key + " is placed twice");
            seen.insert(e.key.toUpper());
            if (!header) {
                ini << "\n[" << section << "]\n";
                header = true;
            }
            // A control the skin leaves out sits at 1,1, which hides an image button.
            const QPoint at = e.hidden ? QPoint(1, 1) : e.rect.topLeft();
            ini << e.key << "=" << at.x() << "," << at.y() << "," << e.rect.width() << "," << e.rect.height() << "\n";
        }
    }
    ini.flush();
    if (ini.status() != QTextStream::Ok || !file.flush())
        Fail("cannot write " + path);
}

}  // namespace

void WriteDialogSkin(const SkinDialog& dialog, const QDir& out)
{
    SkinImage plain;
    plain.page = dialog.page;
    Save(RenderScene(dialog, plain, false), out, dialog.background, "PNG");
    Save(RenderMask(dialog), out, dialog.mask, "PNG");
    for (const SkinImage& image : dialog.images)
        Save(RenderScene(dialog, image, true), out, image.file, "JPEG", 95);
    WriteIni(dialog, out);
}
