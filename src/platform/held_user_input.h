#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

namespace honomitsu::platform {

/// While it lives, what the user does to the program's windows (keys, mouse
/// buttons and moves, the wheel, a close of a window, a menu shortcut) is
/// taken out of delivery and kept, in the order it came. Once it is gone and
/// control is back in the event loop that ran the command it lived in (after
/// any message box the command shows in its own loop), the kept input is
/// handed to its windows and menu items as it came. So the command is never
/// interrupted by another, and nothing the user did meanwhile is lost. Key
/// sequences listed in repeats count as a repeat of the waiting command (a
/// second Ctrl+V pressed while a paste waits) and are dropped.
/// Only one exists at a time, on the window's thread; events of other
/// threads are left alone.
class HeldUserInput final : public QObject {
  public:
    explicit HeldUserInput(QList<QKeySequence> repeats = {});
    ~HeldUserInput() override;
    HeldUserInput(const HeldUserInput&) = delete;
    HeldUserInput& operator=(const HeldUserInput&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QList<QKeySequence> repeats_;
};

} // namespace honomitsu::platform
