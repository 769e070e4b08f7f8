#pragma once

#include <QString>

namespace honomitsu::platform {

/// Keystroke synthesis into the program's own window.
class Keystrokes {
  public:
    virtual ~Keystrokes() = default;
    Keystrokes(const Keystrokes&) = delete;
    Keystrokes& operator=(const Keystrokes&) = delete;

    /// Sends keys such as "^(k)" (Ctrl+K) to the focused window and returns
    /// once they have been handled; false when the text cannot be parsed or
    /// no window of ours has the focus.
    virtual bool send(const QString& keys) = 0;

  protected:
    Keystrokes() = default;
};

} // namespace honomitsu::platform
