#pragma once

#include "command_line/window_display.h"

namespace honomitsu {

/// Probes that really contact the display servers: an X server through
/// libxcb, which is loaded only for the probe (without it the check is left
/// to Qt, which needs libxcb as well), and a Wayland compositor by a round
/// trip on its socket. A server that accepts the connection but stays silent
/// for 5 s counts as not answering. The Wayland connection is closed again
/// at once; the X connection of a server that answered is kept until
/// CloseDisplayProbeConnection, so that the server has a client while Qt
/// opens its own.
command_line::DisplayProbes SystemDisplayProbes();

/// Closes the X connection the last probe kept open, if any. Called once the
/// window's platform has connected, or not at all: the connection then ends
/// with the process.
void CloseDisplayProbeConnection();

} // namespace honomitsu
