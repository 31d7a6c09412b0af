// The three pictures of the tray icon, drawn for the sizes tray areas use.
#pragma once

#include <QIcon>

namespace TrayPictureId {
inline constexpr int kNoKeyboard = 128;  // also the window icon
inline constexpr int kKeyboard = 141;
inline constexpr int kPlaying = 142;  // the keyboard reports its tray state
}  // namespace TrayPictureId

// An empty icon for any other id.
QIcon TrayPicture(int id);
