/*
 * Writes the colour preset template from a description of exactly ten presets. The file holds a
 * header, the ten names, then one [ModeN] section per preset with its tool, base and paint colours
 * and one line per key. KeyColours resolves each key's colour, and QMap keeps the key lines in
 * ascending index order.
 */
#include "PresetTemplate.h"

#include <QColor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTextStream>

#include <stdexcept>

namespace {

// The keyboard addresses its keys as rows of 21 positions.
constexpr int kColumns = 21;
constexpr int kPresetCount = 10;

QColor ColourOf(const QJsonValue& value)
{
    const QJsonArray a = value.toArray();
    return QColor(a[0].toInt(), a[1].toInt(), a[2].toInt());
}

// Formats a colour as "r,g,b", e.g. "10,20,30".
QString Rgb(const QColor& c)
{
    return QString("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Each key's colour and whether it follows the base colour (flag 1) or was painted (flag 0).
QMap<int, QPair<QColor, int>> KeyColours(const QJsonObject& preset, const QList<int>& keyIndices)
{
    const QColor base = ColourOf(preset["base"]);
    const QJsonArray rows = preset["rows"].toArray();
    QMap<int, QPair<QColor, int>> keys;
    for (const int index : keyIndices) {
        // Index 45 is row 2, column 3; with hue columns, that column gets hue 3 × 360 / 21 = 51
        // degrees.
        const int row = index / kColumns;
        const int column = index % kColumns;
        if (preset["hueColumns"].toBool())
            keys[index] = {QColor::fromHsv(column * 360 / kColumns, 255, 255), 0};
        else if (row < rows.size())
            keys[index] = {ColourOf(rows[row]), 0};
        else
            keys[index] = {base, 1};
    }
    // Key groups are applied last, so they override hue, row and base colours, and they may add
    // indices that are not in keyIndices.
    for (const QJsonValue& group : preset["keys"].toArray())
        for (const QJsonValue& index : group["indices"].toArray())
            keys[index.toInt()] = {ColourOf(group["colour"]), 0};
    return keys;
}

}  // namespace

void WritePresetTemplate(const QString& presetsPath, const QList<int>& keyIndices, const QDir& out)
{
    QFile in(presetsPath);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error((presetsPath + ": cannot be read").toStdString());
    const QJsonObject root = QJsonDocument::fromJson(in.readAll()).object();
    const QJsonArray presets = root["presets"].toArray();
    if (presets.size() != kPresetCount)
        throw std::runtime_error((presetsPath + ": the template holds exactly ten presets").toStdString());

    const QString path = out.filePath(root["file"].toString());
    QFile file(path);
    // An empty file name is refused.
    if (root["file"].toString().isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("cannot write " + path).toStdString());
    QTextStream userd(&file);
    userd << "[PRESENTMODE]\nmode=0\n\n[MODENAME]\n";
    for (int n = 0; n < kPresetCount; ++n)
        userd << n << "=" << presets[n]["name"].toString() << "\n";
    for (int n = 0; n < kPresetCount; ++n) {
        const QJsonObject preset = presets[n].toObject();
        userd << "\n[Mode" << n << "]\n";
        userd << "tool=" << preset["tool"].toInt() << "\n";
        userd << "jcolor=" << Rgb(ColourOf(preset["base"])) << "\n";
        userd << "color=" << Rgb(ColourOf(preset["paint"])) << "\n";
        const auto keys = KeyColours(preset, keyIndices);
        // Each line is index=r,g,b,flag, e.g. 45=255,0,0,0 for a painted red key.
        for (auto it = keys.begin(); it != keys.end(); ++it)
            userd << it.key() << "=" << Rgb(it.value().first) << "," << it.value().second << "\n";
    }
    userd.flush();
    // Both the stream status and the file flush are checked, so a failed write throws.
    if (userd.status() != QTextStream::Ok || !file.flush())
        throw std::runtime_error(("cannot write " + path).toStdString());
}
