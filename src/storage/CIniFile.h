// The INI access helper a skinned dialog keeps for its layout file.
#pragma once

#include <QString>
#include <QStringView>

class CIniFile {
public:
    // Values handed out are cut to this many characters, the most the layout files were ever read with.
    static constexpr qsizetype MaxValueChars = 2046;

    CIniFile() = default;
    explicit CIniFile(QString path) : m_path(std::move(path)) {}

    // The value, or defaultValue when the file, section or key is missing. An empty result means "nothing":
    // callers then pass no file name on.
    QString GetString(QStringView section, QStringView key, const QString& defaultValue = {}) const;

    // Writes one value; false when nothing was written (see WriteIniString).
    [[nodiscard]] bool WriteString(QStringView section, QStringView key, const QString& value) const;

private:
    QString m_path;
};
