#pragma once

namespace honomitsu {

/// Loads the window module from the program's own folder and runs the
/// window; returns its exit code, or 1 with a message on stderr when the
/// module cannot be loaded. platformStarted is called once Qt's platform has
/// connected to the display (window_start.h).
int RunWindow(int argc, char* argv[], void (*platformStarted)());

} // namespace honomitsu
