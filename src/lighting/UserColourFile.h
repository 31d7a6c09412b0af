#pragma once

#include "lighting/KeyColourModel.h"
#include "model/KeyTypes.h"
#include "storage/IniDocument.h"

#include <QString>

#include <functional>

// One profile's colour preset file: the selected preset, the ten preset names and, per preset, the tool,
// the base and paint colours and each key's colour with its base flag. Read once, changed in memory and
// saved in one atomic write, so one user action rewrites the file once however many keys it touches.
// Anything missing or unreadable reads as the defaults: preset 0, names "0", tool 0, black colours, and
// red keys that follow the base colour.
class UserColourFile {
public:
    struct KeyEntry {
        RgbColour colour;
        bool base;
    };

    explicit UserColourFile(QString path);

    // Clamped to 0-9: the number names a section and an item of the preset list.
    int Preset() const;
    QString PresetName(int preset) const;
    // The tool, base and paint colours of a preset; the preset number is left to the caller.
    KeyColourSettings Settings(int preset) const;
    KeyEntry Key(int preset, KeyIndex key) const;

    void SetPreset(int preset);
    void SetPresetName(int preset, const QString& name);
    void SetSettings(int preset, const KeyColourSettings& settings);
    void SetKey(int preset, KeyIndex key, KeyEntry entry);

    // Writes the changes, if any, replacing the file at once. False when they could not be written: the
    // folder is missing or not writable, or the file existed but could not be read (it is then left alone
    // rather than replaced by the defaults).
    [[nodiscard]] bool Save();

    // Reads the file at `path`, lets `change` alter it and saves it, all three under the lock of the user's
    // files, so that the window and tesselctl changing the same file at once each keep the other's change.
    // `change` edits the file and may copy from it; it must not wait for anything else. It runs even when
    // the lock was not had in time, on the file as read then, and false is returned: nothing was written.
    // Otherwise what Save returns.
    [[nodiscard]] static bool Change(const QString& path, const std::function<void(UserColourFile&)>& change);

    // Copies the template byte for byte over the file at `path`, atomically and under the same lock. A
    // template that is not a regular file or is far larger than a preset file is refused (Failed).
    enum class Reset { Done, TemplateMissing, Failed };
    [[nodiscard]] static Reset ResetFromTemplate(const QString& path, const QString& templatePath);

private:
    QString Value(const QString& section, const QString& key, const QString& fallback) const;
    void SetValue(const QString& section, const QString& key, const QString& value);

    QString m_path;
    IniDocument m_document;
    bool m_readable = true;
    bool m_changed = false;
    bool m_setFailed = false;
};
