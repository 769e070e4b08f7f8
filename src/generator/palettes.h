#pragma once

#include "generator/colour_stops.h"

#include <span>
#include <string>
#include <string_view>

namespace honomitsu {

/// A built-in gradient: its stops and space, with the name the command line
/// takes and the name the window shows. Part of the program, not settings.
struct Palette {
    std::string_view name;        ///< ASCII, for --palette
    std::u16string_view japanese; ///< for the window
    ColourStops stops;
};

/// Every palette, in the order the window and --list-palettes show them.
std::span<const Palette> Palettes();

/// The palette of a command-line name, exactly as written; nullptr if none.
const Palette* FindPalette(std::string_view name);

} // namespace honomitsu
