#pragma once

#include "generator/hex_colour.h"

namespace honomitsu {

/// The colours a gradient runs between from start-up, until the user picks
/// others. The window's swatches and colour dialogs start on them, and the
/// command line's --from and --to default to them.
inline constexpr Rgb kStartUpStart{255, 0, 0}; // red
inline constexpr Rgb kStartUpEnd{0, 0, 255};   // blue

} // namespace honomitsu
