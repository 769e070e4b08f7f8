#pragma once

namespace honomitsu::platform {

/// Ends the program once the window is closed and the event loop has
/// returned with exitCode. On Qt's Wayland platform the process ends here,
/// without tearing the application down: Qt 6.4's Wayland display can wait
/// forever in its destructor for an event thread that is itself waiting in
/// wl_display_read_events, and leave a hung process behind a closed window.
/// Nothing is pending by then (a save has committed its file before the
/// command returned), so the output streams are flushed and the process
/// exits. On any other platform it returns exitCode for main to return.
int EndAfterEventLoop(int exitCode);

} // namespace honomitsu::platform
