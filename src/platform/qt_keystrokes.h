#pragma once

#include "platform/keystrokes.h"

#include <QKeyCombination>
#include <optional>
#include <vector>

namespace honomitsu::platform {

/// Parses the keystroke notation "^(k)": "^" Ctrl, "+" Shift, "%" Alt, applied
/// to the next letter or digit or to every one in a parenthesised group.
/// Nothing when the text is not in that notation.
std::optional<std::vector<QKeyCombination>> ParseKeystrokes(const QString& keys);

/// Sends each key to the focused widget of the active window with
/// QApplication::sendEvent, which runs the shortcut pass first, so a window
/// shortcut fires before send() returns. With no active window nothing is
/// sent and send() answers false.
class QtKeystrokes final : public Keystrokes {
  public:
    QtKeystrokes() = default;
    bool send(const QString& keys) override;
};

} // namespace honomitsu::platform
