#pragma once

#include "command_line/window_display.h"

namespace honomitsu {

/// Probes that really contact the display servers: an X server through
/// libxcb, which is loaded only for the probe (without it the check is left
/// to Qt, which needs libxcb as well), and a Wayland compositor by a round
/// trip on its socket. A server that accepts the connection but stays silent
/// for 5 s counts as not answering. Each connection is closed again at once;
/// Qt then opens its own.
command_line::DisplayProbes SystemDisplayProbes();

} // namespace honomitsu
