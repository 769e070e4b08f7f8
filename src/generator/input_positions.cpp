#include "generator/input_positions.h"

#include <algorithm>

namespace honomitsu {

namespace {

// Makes text the one unit: the common case, done in place. The general
// assign of a string goes through a library call that costs more than the
// rest of the work on a character.
void SetToUnit(std::u16string& text, char16_t unit) {
    if (text.size() != 1) {
        text.resize(1);
    }
    text.front() = unit;
}

// The record of count characters; put(cell, i) makes a cell character i.
template <typename Put> void storePositions(GeneratorState& state, std::size_t count, Put put) {
    state.TextLength = static_cast<int>(std::min<std::size_t>(count, kMaxPositions));
    for (int p = 1; p <= state.TextLength; ++p) {
        put(state.CharTable(kCharRow, p), static_cast<std::size_t>(p - 1));
    }
}

} // namespace

void StoreInputCharacters(GeneratorState& state, const std::vector<std::u16string>& characters) {
    storePositions(state, characters.size(), [&](std::u16string& cell, std::size_t i) {
        if (characters[i].size() == 1) {
            SetToUnit(cell, characters[i].front());
        } else {
            cell = characters[i];
        }
    });
}

void StoreInputUnits(GeneratorState& state, std::u16string_view units) {
    storePositions(state, units.size(),
                   [&](std::u16string& cell, std::size_t i) { SetToUnit(cell, units[i]); });
}

} // namespace honomitsu
