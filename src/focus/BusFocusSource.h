#pragma once
// The focused window as the desktop's own side reports it over the session bus (FocusReportsInterface):
// the common part of the KDE and GNOME watchers, which differ in how their side is set going.

#include "focus/FocusSource.h"

#include <QDBusConnection>

class FocusReportsInterface;

class BusFocusSource : public FocusSource {
    Q_OBJECT
public:
    [[nodiscard]] QString Problem() const override { return problem_; }
    // The desktop sides report the focus only, not the windows open.
    [[nodiscard]] QList<FocusedWindow> OpenWindows() const override { return {}; }

protected:
    // Reports are taken from the owner of `desktopService` on `bus` only.
    BusFocusSource(const QDBusConnection& bus, const QString& desktopService, QObject* parent);

    // Offers the interface; false, with Problem() set, when it cannot be offered.
    [[nodiscard]] bool Listen();
    [[nodiscard]] const QDBusConnection& Bus() const { return bus_; }
    void SetProblem(const QString& problem) { problem_ = problem; }

private:
    QDBusConnection bus_;
    FocusReportsInterface* interface_;
    QString problem_;
};
