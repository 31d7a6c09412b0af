#pragma once
// The focused window on KDE Plasma's Wayland session: KWin runs a script of the program's
// (packaging/kwin/focus-reports.js), loaded through KWin's scripting interface on the session bus, which
// reports each window activation back over FocusReportsInterface.

#include "focus/BusFocusSource.h"

class KdeFocusSource final : public BusFocusSource {
    Q_OBJECT
public:
    // The name KWin knows the script by, so a later run replaces it rather than adding a second one.
    static constexpr const char* kScriptName = "tessel-focus-reports";

    KdeFocusSource(const QDBusConnection& bus, const QString& scriptPath, QObject* parent = nullptr);
    ~KdeFocusSource() override;

    [[nodiscard]] bool Start() override;

private:
    QString scriptPath_;
    bool loaded_ = false;
};
