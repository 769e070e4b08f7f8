#pragma once

#include <functional>
#include <string>
#include <vector>

namespace honomitsu::command_line {

/// The environment as the display check reads it: the value of a variable,
/// or null when it is not set.
using Environment = std::function<const char*(const char*)>;

/// Whether the window has somewhere to open, judged before any of Qt's
/// window platform is loaded, from the arguments after the program name and
/// the environment: the platform that -platform or QT_QPA_PLATFORM names
/// (each of a "wayland;xcb" list in turn), else Qt's default, X11 or Wayland.
/// X11 needs DISPLAY (or -display), Wayland WAYLAND_DISPLAY, WAYLAND_SOCKET
/// or its default socket in XDG_RUNTIME_DIR; any other platform (offscreen,
/// vnc, eglfs …) is left to Qt. False only where Qt would surely abort.
bool WindowHasDisplay(const std::vector<std::string>& arguments, const Environment& environment);

/// The message, one line, when there is none.
inline constexpr const char* kNoDisplayMessage =
    "honomitsu: no display to open the window on (use --print or --document without one)\n";

} // namespace honomitsu::command_line
