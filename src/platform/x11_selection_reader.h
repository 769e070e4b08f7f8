#pragma once

#include <QString>
#include <chrono>
#include <cstddef>
#include <optional>

namespace honomitsu::platform {

/// Which X11 selection to read: the clipboard (Ctrl+C, Ctrl+V) or the primary
/// selection (text marked with the mouse, pasted with the middle button).
enum class X11Selection { Clipboard, Primary };

/// The text a read took in.
struct X11SelectionText {
    QString text;
    /// false: the owner holds more, and text is only its start, whose last
    /// character may be cut (U+FFFD) where the bound fell. maxBytes bytes
    /// decode to more than maxBytes / 4 UTF-16 units before that one.
    bool whole = true;
};

/// Reads the text of selection over a connection of its own to display
/// (nullptr: $DISPLAY), so that Qt's connection and events are left alone.
/// The owner gets one deadline, budget, for every question, and at most
/// maxBytes of its text are taken in, however much it sends.
/// Returns the text; an empty text when nobody holds the selection, when the
/// owner holds no text (or data that is not text) or refuses to give it;
/// nothing when the owner did not answer in time or the display cannot be
/// reached.
std::optional<X11SelectionText> ReadX11SelectionText(const char* display, X11Selection selection,
                                                     std::chrono::milliseconds budget,
                                                     std::size_t maxBytes);

} // namespace honomitsu::platform
