#pragma once

#include <functional>
#include <string>
#include <vector>

namespace honomitsu::command_line {

/// The environment as the display check reads it: the value of a variable,
/// or null when it is not set.
using Environment = std::function<const char*(const char*)>;

/// Whether a display server answers, as the display check asks it.
struct DisplayProbes {
    /// Whether the X server of a DISPLAY value (":0", "host:1.0") takes a
    /// connection.
    std::function<bool(const std::string& display)> x11Answers;
    /// Whether a Wayland compositor listens on the socket at path.
    std::function<bool(const std::string& path)> waylandAnswers;
};

/// Why the window has nowhere to open, judged before any of Qt's window
/// platform is loaded, from the arguments after the program name, the
/// environment and the display servers themselves: a message of one line,
/// or empty when there is a display (or the platform is left to Qt).
/// The platforms tried are those that -platform or QT_QPA_PLATFORM names
/// (each of a "wayland;xcb" list in turn), else Qt's own choice: Wayland
/// first where WAYLAND_DISPLAY is set or the session is a Wayland one, then
/// X11. X11 needs DISPLAY (or -display) and a server that answers there;
/// Wayland WAYLAND_SOCKET, or a compositor on the socket that
/// WAYLAND_DISPLAY names (wayland-0 by default) in XDG_RUNTIME_DIR. Any
/// other platform (offscreen, vnc, eglfs …) is left to Qt. Refused only where
/// Qt would surely abort.
std::string WindowDisplayProblem(const std::vector<std::string>& arguments,
                                 const Environment& environment, const DisplayProbes& probes);

/// The judgement, and the platform to give Qt where its own order would
/// fail: a Wayland display that did not answer, tried before an X server
/// that did. Qt falls back to X11 only when the Wayland socket refuses the
/// connection; on a compositor that takes it and stays silent it waits for
/// ever.
struct WindowDisplay {
    std::string problem;  ///< as WindowDisplayProblem
    std::string platform; ///< "xcb", or empty: Qt's own choice
};
WindowDisplay JudgeWindowDisplay(const std::vector<std::string>& arguments,
                                 const Environment& environment, const DisplayProbes& probes);

/// The message, one line, when no display is named at all.
inline constexpr const char* kNoDisplayMessage =
    "honomitsu: no display to open the window on (use --print or --document without one)\n";

} // namespace honomitsu::command_line
