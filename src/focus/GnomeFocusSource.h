#pragma once
// The focused window on GNOME's Wayland session: the GNOME Shell extension shipped with the program
// (packaging/gnome-shell) reports focus changes over FocusReportsInterface. The shell runs it only once
// the user has enabled it, which the program cannot do for them.

#include "focus/BusFocusSource.h"

class GnomeFocusSource final : public BusFocusSource {
    Q_OBJECT
public:
    // GNOME 45 and later load extensions as modules, 43 and 44 as scripts: one of each is shipped.
    static constexpr const char* kModuleUuid = "focus-reports@tessel.example.org";
    static constexpr const char* kScriptUuid = "focus-reports-legacy@tessel.example.org";

    explicit GnomeFocusSource(const QDBusConnection& bus, QObject* parent = nullptr);

    // False while the extension is not enabled; it is listened for all the same, and its first report
    // clears the problem.
    [[nodiscard]] bool Start() override;
};
