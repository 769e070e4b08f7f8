#pragma once

#include "generator/colour_stops.h"
#include "generator/hex_colour.h"
#include "generator/start_up_colours.h"

#include <string>
#include <string_view>

namespace honomitsu {

class GeneratorState;

/// The size list's first entry: no size tag, the reader's own size.
inline constexpr char16_t kNoSize[] = u"無し";

/// What stands behind the text.
enum class Background {
    None,
    Fixed,   // one colour behind the whole text
    Inverse, // each character's inverse colour behind it
};

/// Every switch as the user sets it: the window's controls, or the command
/// line's options that stand for them.
struct Switches {
    Rgb start = kStartUpStart;
    Rgb end = kStartUpEnd;
    ColourMix mix; // the middle stops and the space between start and end
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    std::u16string size = kNoSize; // an entry of the size list: "無し" or "1".."7"
    Background background = Background::None;
    Rgb backgroundColour; // behind the text when the background is Fixed
    bool link = false;
};

// How the switches become the state the refresh reads (StyleFlags, SizeText,
// ColorTable). The window changes one switch per handler, with the steps
// around it in the order the window needs; the command line sets them all at
// once. Both go through these, so each rule is written here only.

/// The switches all at once.
void ApplySwitches(GeneratorState& state, const Switches& switches);

/// Bold, italic, underline or strike-through (kBoldSlot..kStrikeSlot) on or off.
void SetDecoration(GeneratorState& state, int slot, bool on);

/// The link switch: the text becomes a link to the link box's address.
void SetLink(GeneratorState& state, bool on);

/// The size list's entry; kNoSize turns the size tag off.
void SetSize(GeneratorState& state, std::u16string_view entry);

/// The background switch and its mode; the colour is SetColour's.
void SetBackground(GeneratorState& state, Background background);

/// The start, end or background colour (kStartRole..kBackgroundRole).
void SetColour(GeneratorState& state, int role, const Rgb& colour);

} // namespace honomitsu
