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
    /// False when the owner holds more and text is only its start. The last
    /// character may then be cut at the bound and read as U+FFFD. Since
    /// maxBytes bytes decode to more than maxBytes / 4 UTF-16 units, at least
    /// that many units come before the cut character.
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
