#include "focus/BusFocusSource.h"

#include "focus/FocusReportsInterface.h"

BusFocusSource::BusFocusSource(const QDBusConnection& bus, const QString& desktopService, QObject* parent)
    : FocusSource(parent), bus_(bus), interface_(new FocusReportsInterface(bus, desktopService, this))
{
    connect(interface_, &FocusReportsInterface::Reported, this, [this](const FocusedWindow& window) {
        // A report proves the desktop side runs, whatever Start() found (an extension enabled since).
        problem_.clear();
        emit FocusChanged(window);
    });
}

bool BusFocusSource::Listen()
{
    QString problem;
    if (interface_->Offer(problem))
        return true;
    problem_ = problem;
    return false;
}
