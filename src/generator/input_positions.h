#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace honomitsu {

class GeneratorState;

/// Makes text the one unit: the common case, done in place. The general
/// assign of a string goes through a library call that costs more than the
/// rest of the work on a character.
inline void SetToUnit(std::u16string& text, char16_t unit) {
    if (text.size() != 1) {
        text.resize(1);
    }
    text.front() = unit;
}

/// The Change of Text1's record of the input: TextLength and CharTable row 1
/// from the characters of the text, one position per character, at most
/// kMaxPositions of them. Positions after the text keep what they held.
void StoreInputCharacters(GeneratorState& state, const std::vector<std::u16string>& characters);

/// The same record for a text whose every unit is a character of its own,
/// as the input's splitter finds for most texts: position p holds unit p.
void StoreInputUnits(GeneratorState& state, std::u16string_view units);

} // namespace honomitsu
