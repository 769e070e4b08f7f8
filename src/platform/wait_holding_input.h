#pragma once

#include <functional>

namespace honomitsu::platform {

/// Runs work on a thread of its own and returns once it has ended. Meanwhile
/// the event loop goes on, so the window keeps painting, but no user input is
/// handled: what the user types or clicks (or a close of the window) waits in
/// the window system's queue and is handled after the caller's command, in
/// the order it came. So no command can start in the middle of another.
/// work must touch nothing of the window or of Qt's GUI.
void RunHoldingUserInput(const std::function<void()>& work);

} // namespace honomitsu::platform
