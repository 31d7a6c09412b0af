// The first step of every program that talks to the keyboard: its HID service library, chosen and loaded
// from the program's folder, and a device link on it (not started yet).
#pragma once

#include <QString>

#include <memory>

class DeviceLink;

// The link, or null with one line naming what is missing in `failure`.
[[nodiscard]] std::unique_ptr<DeviceLink> OpenKeyboardLink(const QString& exeDir, QString& failure);
