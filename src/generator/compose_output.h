#pragma once

#include "generator/generator_host.h"
#include "generator/generator_state.h"

namespace honomitsu {

/// The caption Label7 shows until a background colour has been picked.
inline constexpr char16_t kBackgroundCaptionUnpicked[] = u"背景色";

/// Second half of the refresh: wraps GradientBody in the tags of the chosen
/// options into OutputText, then runs the window's output step.
void ComposeOutput(GeneratorState& state, GeneratorHost& host);

/// BuildGradientBody followed by ComposeOutput.
void Refresh(GeneratorState& state, GeneratorHost& host);

} // namespace honomitsu
