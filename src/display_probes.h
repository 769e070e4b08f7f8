#pragma once

#include "command_line/window_display.h"

namespace honomitsu {

/// The display servers asked for real: an X server through libxcb, loaded
/// only when asked (a program without it is left to Qt, which needs it as
/// well), and a Wayland compositor by a round trip on its socket. A server
/// that takes the connection but stays silent for 5 s does not answer. Each
/// connection is closed again at once; Qt then makes its own.
command_line::DisplayProbes SystemDisplayProbes();

} // namespace honomitsu
