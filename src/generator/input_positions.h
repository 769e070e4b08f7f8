#pragma once

#include "generator/generator_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace honomitsu {

/// The Change of Text1's record of the input: TextLength and CharTable row 1
/// from the characters of the text, one position per character, at most
/// kMaxPositions of them. Positions after the text keep what they held.
void StoreInputCharacters(GeneratorState& state, const std::vector<std::u16string>& characters);

/// The same record for a text whose every unit is a character of its own,
/// as the input's splitter finds for most texts: position p holds unit p.
void StoreInputUnits(GeneratorState& state, std::u16string_view units);

} // namespace honomitsu
