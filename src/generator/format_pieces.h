#pragma once

#include <string>

namespace honomitsu {

/// The pieces of a format's output that depend only on the switches, not on
/// the text: what comes before the characters and after them, and what the
/// format repeats at every run (Minecraft's formatting codes, JSON's fixed
/// background). Char is char16_t for the window, char for UTF-8.
template <typename Char> struct FormatPieces {
    std::basic_string<Char> open;
    std::basic_string<Char> close;
    std::basic_string<Char> perRun;
};

} // namespace honomitsu
