#pragma once

#include "generator/generator_host.h"
#include "generator/generator_state.h"

#include <string>

namespace honomitsu {

/// Writes the output of positions 1..TextLength, whose characters and colours
/// BuildGradientBody has set, in the format of state.Output into OutputText
/// (with Utf8Body set, into OutputTextUtf8 as UTF-8).
/// Today's markup (plain font) takes ComposeOutput's own path, not this one.
void WriteFormattedOutput(GeneratorState& state, const GeneratorHost& host);

/// The font tags of positions 1..TextLength with the shortening switches of
/// state.Output applied, into GradientBody (with Utf8Body set, into
/// GradientBodyUtf8); ComposeOutput wraps them as usual.
void WriteShortenedFontBody(GeneratorState& state);

/// The CSS font size that stands for a legacy size "1".."7" (the HTML
/// standard's mapping: 3 is medium); empty for anything else.
std::u16string_view CssFontSize(std::u16string_view legacySize);

/// The entry of the 256-colour palette (16..255: the 6×6×6 cube and the grey
/// ramp) nearest to a colour by squared sRGB distance, ties to the lower
/// entry. Entries 0..15 follow the terminal's theme and are never chosen.
int NearestAnsi256(int red, int green, int blue);

} // namespace honomitsu
