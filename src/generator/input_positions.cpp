/*
 * Records the input text in the state, cut at kMaxPositions; both entry points share one loop and
 * differ only in how they fill a cell.
 */
#include "generator/input_positions.h"

#include "generator/generator_state.h"

#include <algorithm>

namespace honomitsu {

namespace {

// The record of count characters; put(cell, i) makes a cell character i.
template <typename Put> void storePositions(GeneratorState& state, std::size_t count, Put put) {
    // Clamped before the cast, so a huge count cannot overflow int; a count of 0 leaves every cell
    // untouched.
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
            // Takes characters of several units, such as a surrogate pair, and an empty one, for
            // which front() would be undefined.
            cell = characters[i];
        }
    });
}

void StoreInputUnits(GeneratorState& state, std::u16string_view units) {
    storePositions(state, units.size(),
                   [&](std::u16string& cell, std::size_t i) { SetToUnit(cell, units[i]); });
}

} // namespace honomitsu
