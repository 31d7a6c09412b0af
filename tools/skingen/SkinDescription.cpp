/*
 * Turns one dialog's JSON description into a SkinDialog: its own fields, the listed elements, keys
 * generated from an optional keyboard block, and the images to render. ApplyFields copies only the
 * fields an object names. The same code therefore fills a fresh element in ElementOf and lays a
 * variant's overrides on a copy in WithVariant. Structural faults throw through Fail, prefixed
 * with the file path.
 */
#include "SkinDescription.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <stdexcept>

namespace {

// Marked noreturn, so callers need no value after calling it.
[[noreturn]] void Fail(const QString& path, const QString& what)
{
    throw std::runtime_error((path + ": " + what).toStdString());
}

// The four numbers are x, y, width and height, in that order.
QRect RectOf(const QJsonValue& value, const QString& path)
{
    const QJsonArray a = value.toArray();
    if (a.size() != 4)
        Fail(path, "a rectangle needs four numbers");
    return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
}

// Absent fields keep their current value, which is either the struct default or the base element's
// value. Some names differ from their member: "x" sets xLook, "drow" sets subRect, "index" sets
// keyIndex and "size" sets textSize.
void ApplyFields(SkinElement& e, const QJsonObject& o, const QString& path)
{
    if (o.contains("key"))
        e.key = o["key"].toString();
    if (o.contains("section"))
        e.section = o["section"].toString();
    if (o.contains("rect"))
        e.rect = RectOf(o["rect"], path);
    if (o.contains("look"))
        e.look = o["look"].toString();
    if (o.contains("label"))
        e.label = o["label"].toString();
    if (o.contains("glyph"))
        e.glyph = o["glyph"].toString();
    if (o.contains("group"))
        e.group = o["group"].toString();
    if (o.contains("page"))
        e.page = o["page"].toString();
    if (o.contains("x"))
        e.xLook = o["x"].toString();
    if (o.contains("drow"))
        e.subRect = RectOf(o["drow"], path);
    if (o.contains("count"))
        e.count = o["count"].toInt();
    if (o.contains("frame"))
        e.frame = o["frame"].toInt();
    if (o.contains("index"))
        e.keyIndex = o["index"].toInt();
    if (o.contains("size"))
        e.textSize = o["size"].toInt();
    if (o.contains("align"))
        e.align = o["align"].toString();
    if (o.contains("caption"))
        e.caption = o["caption"].toString();
    if (o.contains("hidden"))
        e.hidden = o["hidden"].toBool();
    if (o.contains("accent"))
        e.accent = o["accent"].toBool();
    if (o.contains("dim"))
        e.dim = o["dim"].toBool();
}

SkinElement ElementOf(const QJsonObject& o, const QString& path)
{
    SkinElement e;
    ApplyFields(e, o, path);
    // A look is required; the message names the key, which may be empty.
    if (e.look.isEmpty())
        Fail(path, "element " + e.key + " has no look");
    // Variants are kept as raw objects and applied only later, by WithVariant.
    const QJsonObject variants = o["variants"].toObject();
    for (auto it = variants.begin(); it != variants.end(); ++it)
        e.variants.insert(it.key(), it.value().toObject());
    return e;
}

// Keyboard blocks list keys left to right in key units; a bare number is a gap of that many units.
void AppendKeyboard(SkinDialog& dialog, const QJsonObject& keyboard, const QString& path)
{
    const double pitch = keyboard["pitch"].toDouble();
    const int inset = keyboard["inset"].toInt();
    if (pitch <= 0)
        Fail(path, "keyboard pitch must be positive");
    for (const QJsonValue& blockValue : keyboard["blocks"].toArray()) {
        const QJsonObject block = blockValue.toObject();
        const int x0 = block["x"].toInt();
        const int y0 = block["y"].toInt();
        // The offset is kept in key units and scaled per key, so fractional widths do not drift.
        // With pitch 40, inset 2 and block x 10, a 1-unit key at offset 0 gets x 12 and width 36.
        // After a 0.5 gap, a 1.5-unit key gets x 10 + 60 + 2 = 72 and width 56.
        double offset = 0;
        for (const QJsonValue& item : block["keys"].toArray()) {
            if (item.isDouble()) {
                offset += item.toDouble();
                continue;
            }
            const QJsonArray k = item.toArray();
            if (k.size() < 4)
                Fail(path, "a key needs layout key, legend, width and index");
            const double width = k[2].toDouble();
            // A fifth entry gives the height in key units; without it a key is one unit tall.
            const double height = k.size() > 4 ? k[4].toDouble() : 1.0;
            SkinElement e;
            e.key = k[0].toString();
            e.label = k[1].toString();
            e.keyIndex = k[3].toInt();
            // Generated keys all use the "key" look and the default section.
            e.look = "key";
            e.rect = QRect(x0 + int(offset * pitch) + inset, y0, int(width * pitch) - 2 * inset,
                           int(height * pitch) - 2 * inset);
            dialog.elements.append(e);
            offset += width;
        }
    }
}

SkinImage ImageOf(const QJsonObject& o)
{
    SkinImage image;
    image.file = o["file"].toString();
    // Without "kind" or "state", the struct defaults "dialog" and "normal" stay.
    if (o.contains("kind"))
        image.kind = o["kind"].toString();
    if (o.contains("state"))
        image.state = o["state"].toString();
    image.page = o["page"].toString();
    image.variant = o["variant"].toString();
    // Any "groups" entry, even an empty list, turns allGroups off.
    if (o.contains("groups")) {
        image.allGroups = false;
        for (const QJsonValue& g : o["groups"].toArray())
            image.groups.append(g.toString());
    }
    return image;
}

}  // namespace

SkinDialog LoadSkinDialog(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(path, "cannot be read");
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // A parse failure is reported with Qt's own error text.
    if (doc.isNull())
        Fail(path, error.errorString());
    const QJsonObject root = doc.object();

    SkinDialog dialog;
    dialog.name = root["name"].toString();
    dialog.ini = root["ini"].toString();
    const QJsonArray size = root["size"].toArray();
    dialog.size = QSize(size[0].toInt(), size[1].toInt());
    dialog.corner = root["corner"].toInt();
    dialog.background = root["background"].toString();
    dialog.mask = root["mask"].toString();
    dialog.link = root["link"].toString();
    dialog.page = root["page"].toString();
    // A size of zero width or height fails here, along with a missing ini, background or mask.
    if (dialog.ini.isEmpty() || dialog.background.isEmpty() || dialog.mask.isEmpty() || dialog.size.isEmpty())
        Fail(path, "a dialog needs ini, background, mask and size");
    for (const QJsonValue& e : root["elements"].toArray())
        dialog.elements.append(ElementOf(e.toObject(), path));
    // Keyboard keys are appended after the listed elements.
    if (root.contains("keyboard"))
        AppendKeyboard(dialog, root["keyboard"].toObject(), path);
    for (const QJsonValue& i : root["images"].toArray())
        dialog.images.append(ImageOf(i.toObject()));
    return dialog;
}

SkinElement WithVariant(const SkinElement& element, const QString& variant)
{
    SkinElement result = element;
    const auto it = element.variants.find(variant);
    // An empty or unknown variant returns an unchanged copy. Faults in a variant's rectangle are
    // reported under the element's key instead of a path.
    if (!variant.isEmpty() && it != element.variants.end())
        ApplyFields(result, it.value(), element.key);
    return result;
}
