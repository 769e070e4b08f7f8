#pragma once

#include <QString>
#include <optional>

namespace honomitsu::platform {

/// The system clipboard, plain text only.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    /// Empties the clipboard; false when the system refused.
    virtual bool clear() = 0;
    /// Makes text the clipboard's content, also when empty; false when refused.
    virtual bool setText(const QString& text) = 0;
    /// The clipboard's text (empty when it holds none), or nothing when it
    /// cannot be read.
    virtual std::optional<QString> text() = 0;

  protected:
    Clipboard() = default;
};

} // namespace honomitsu::platform
