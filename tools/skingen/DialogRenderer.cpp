#include "DialogRenderer.h"

#include "Contrast.h"
#include "LookPainter.h"
#include "Theme.h"
#include "skin/TextColours.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTextStream>

#include <optional>

#include <map>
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

// The program's captions are at most 10 points, one line, centred in their button; the check takes the
// whole band they may take.
constexpr int kCaptionPoints = 10;
constexpr int kCaptionBand = 14;
constexpr int kCaptionInset = 4;
// A button's glyph (the record mark) keeps the caption clear of its left end.
constexpr int kGlyphWidth = 26;

std::optional<QColor> ButtonCaptionColour(const QString& state)
{
    using namespace TextColours;
    static const std::map<QString, ColourRef> kColours{{"normal", kButtonNormal},
                                                       {"hover", kButtonHover},
                                                       {"pressed", kButtonPressed},
                                                       {"disabled", kButtonDisabled},
                                                       {"checked", kButtonChecked}};
    const auto it = kColours.find(state);
    return it == kColours.end() ? std::nullopt : std::optional(ToQColor(it->second));
}

PlacedText ProgramText(const SkinElement& e, const QRect& band, const QColor& colour, bool shifted)
{
    QFont font;
    font.setPointSize(kCaptionPoints);
    const QString owner = QStringLiteral("the program's caption of %1").arg(e.key);
    return {QString(), owner, band, 0, font, colour, shifted ? QTransform::fromTranslate(-1, -1) : QTransform()};
}

// The captions the program writes on the buttons an image shows, in the colour of the look it shows.
QList<PlacedText> ButtonCaptions(const SkinDialog& dialog, const SkinImage& image)
{
    QList<PlacedText> texts;
    for (const SkinElement& raw : dialog.elements) {
        const SkinElement e = WithVariant(raw, image.variant);
        if (e.hidden || e.caption != "button" || (!e.page.isEmpty() && e.page != image.page))
            continue;
        const std::optional<QColor> colour = ButtonCaptionColour(StateOf(e, image));
        if (!colour)
            continue;  // a look no captioned button shows
        const int glyph = e.glyph.isEmpty() ? 0 : kGlyphWidth;
        const QRect band(e.rect.left() + kCaptionInset + glyph, e.rect.center().y() - kCaptionBand / 2,
                         e.rect.width() - 2 * kCaptionInset - glyph, kCaptionBand);
        texts.append(ProgramText(e, band, *colour, true));
    }
    return texts;
}

// The panel captions and the editor's labels, written straight on the background.
QList<PlacedText> Labels(const SkinDialog& dialog)
{
    QList<PlacedText> texts;
    for (const SkinElement& e : dialog.elements) {
        if (e.hidden || (e.caption != "panel" && e.caption != "editor"))
            continue;
        const ColourRef colour = e.caption == "panel" ? TextColours::kPanelCaption : TextColours::kEditorLabel;
        texts.append(ProgramText(e, e.rect, ToQColor(colour), false));
    }
    return texts;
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

void WriteDialogSkin(const SkinDialog& dialog, const QDir& out, QStringList& faults)
{
    SkinImage plain;
    plain.page = dialog.page;
    Save(RenderChecked(
             dialog.background, [&] { return RenderScene(dialog, plain, false); }, Labels(dialog), faults),
         out, dialog.background, "PNG");
    Save(RenderMask(dialog), out, dialog.mask, "PNG");
    for (const SkinImage& image : dialog.images) {
        const QList<PlacedText> captions = image.kind == "arrows" ? QList<PlacedText>() : ButtonCaptions(dialog, image);
        Save(RenderChecked(
                 image.file, [&] { return RenderScene(dialog, image, true); }, captions, faults),
             out, image.file, "JPEG", 95);
    }
    WriteIni(dialog, out);
}
