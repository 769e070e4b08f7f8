#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace honomitsu::platform {

/// Reads the text of the X11 CLIPBOARD selection over a connection of its
/// own to display (nullptr: $DISPLAY), so that Qt's connection and events are
/// left alone. The owner gets one deadline, budget, for every question.
/// Returns the text; an empty text when nobody holds the clipboard, when the
/// owner holds no text or refuses to give it; nothing when the owner did not
/// answer in time or the display cannot be reached.
std::optional<QString> ReadX11ClipboardText(const char* display, std::chrono::milliseconds budget);

} // namespace honomitsu::platform
