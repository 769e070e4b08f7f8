#pragma once

#include "generator/generator_host.h"

namespace honomitsu {

class GeneratorState;

/// First half of the refresh: gives positions 1..TextLength their colours, hex
/// texts and font tags, joins the tags into GradientBody and enables Text2
/// while there is at least one character.
void BuildGradientBody(GeneratorState& state, GeneratorHost& host);

/// Nearest integer, halves to the even neighbour: 2.5 gives 2, 127.5 gives 128.
int RoundHalfToEven(double value);

} // namespace honomitsu
