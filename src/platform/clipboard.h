#pragma once

#include <QString>
#include <optional>

namespace honomitsu::platform {

/// Where a paste into a text box takes its text from: the clipboard (Ctrl+V,
/// the box's menu), or the text last marked with the mouse (the middle
/// button, on X11).
enum class PasteSource { Clipboard, MarkedText };

/// The system clipboard, text only.
class Clipboard {
  public:
    /// The longest text, in bytes, that is taken in whole from another program.
    static constexpr int kMaxTextBytes = 1 << 20;

    virtual ~Clipboard() = default;
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    /// Empties the clipboard; false when the system refused.
    virtual bool clear() = 0;
    /// Makes markup the clipboard's content, also when empty: as plain text,
    /// and the same markup as HTML beside it, so that a rich editor shows it
    /// rendered. False when refused.
    virtual bool setMarkup(const QString& markup) = 0;
    /// Makes text the clipboard's content as plain text only, also when
    /// empty: markup that is not HTML, which a rich editor must not render.
    /// False when refused.
    virtual bool setPlainText(const QString& text) = 0;
    /// The clipboard's whole text (empty when it holds none), or nothing when
    /// it cannot be read or is longer than kMaxTextBytes. Only part of the
    /// text is never returned, because the caller would silently lose the
    /// rest.
    virtual std::optional<QString> text() = 0;
    /// The text for a box that holds maxUnits UTF-16 units: the whole text,
    /// or, when the text is longer, its first maxUnits units or more, read
    /// without taking in the rest. Empty when the clipboard holds no text;
    /// nothing when it cannot be read.
    virtual std::optional<QString> textForInput(int maxUnits, PasteSource source) = 0;

  protected:
    Clipboard() = default;
};

} // namespace honomitsu::platform
