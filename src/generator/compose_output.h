#pragma once

#include "generator/generator_host.h"

namespace honomitsu {

class GeneratorState;

/// The caption Label7 shows until a background colour has been picked.
inline constexpr char16_t kBackgroundCaptionUnpicked[] = u"背景色";

/// The six hex digits of the fixed background: the swatch's caption once a
/// colour is picked, black before.
std::u16string FixedBackgroundHex(const GeneratorHost& host);

/// Second half of the refresh: wraps GradientBody in the tags of the chosen
/// options into OutputText (or writes the chosen format there), then runs the
/// window's output step.
void ComposeOutput(GeneratorState& state, GeneratorHost& host);

/// Whether the last refresh left the markup in pieces for a UTF-8 writer
/// instead of in OutputText: OpenTags, GradientBodyUtf8 and CloseTags, in
/// that order. So it does for the font markup with Utf8Body set; every
/// other format with Utf8Body set leaves its output in OutputTextUtf8.
bool OutputInUtf8Pieces(const GeneratorState& state);

/// BuildGradientBody followed by ComposeOutput.
void Refresh(GeneratorState& state, GeneratorHost& host);

} // namespace honomitsu
