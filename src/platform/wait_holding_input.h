#pragma once

#include <QKeySequence>
#include <QList>
#include <functional>

namespace honomitsu::platform {

/// Runs work on a thread of its own and returns once it has ended. Meanwhile
/// the event loop goes on, so the window keeps painting, but no user input is
/// handled: what the user types or clicks (or a close of the window) is held
/// by a HeldUserInput and handled in order after the caller's command, also
/// after any message box that command shows. Keys listed in repeats would
/// repeat the waiting command, so they are dropped. This way no command can
/// start in the middle of another, and none runs twice for an impatient
/// user. work must not touch the window or anything of Qt's GUI.
void RunHoldingUserInput(const std::function<void()>& work,
                         const QList<QKeySequence>& repeats = {});

} // namespace honomitsu::platform
