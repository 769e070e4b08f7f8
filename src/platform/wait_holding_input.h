#pragma once

#include <QKeySequence>
#include <QList>
#include <functional>

namespace honomitsu::platform {

/// Runs work on a thread of its own and returns once it has ended. Meanwhile
/// the event loop goes on, so the window keeps painting, but no user input is
/// handled: what the user types or clicks (or a close of the window) is kept
/// (HeldUserInput) and handled after the caller's command, also after a
/// message box that command shows, in the order it came; keys in repeats,
/// a repeat of the waiting command, are dropped. So no command can start in
/// the middle of another, and none is run twice for an impatient user.
/// work must touch nothing of the window or of Qt's GUI.
void RunHoldingUserInput(const std::function<void()>& work,
                         const QList<QKeySequence>& repeats = {});

} // namespace honomitsu::platform
