#pragma once

#include "generator/channel_run.h" // RoundHalfToEven, which the tests call
#include "generator/generator_host.h"

namespace honomitsu {

class GeneratorState;

/// First half of the refresh: gives positions 1..TextLength their colours, hex
/// texts and font tags, joins the tags into GradientBody and enables Text2
/// while there is at least one character.
void BuildGradientBody(GeneratorState& state, GeneratorHost& host);

} // namespace honomitsu
