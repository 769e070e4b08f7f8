#include "generator/input_positions.h"

#include <algorithm>

namespace honomitsu {

void StoreInputCharacters(GeneratorState& state, const std::vector<std::u16string>& characters) {
    state.TextLength = static_cast<int>(std::min<std::size_t>(characters.size(), kMaxPositions));
    for (int p = 1; p <= state.TextLength; ++p) {
        state.CharTable(kCharRow, p) = characters[static_cast<std::size_t>(p - 1)];
    }
}

} // namespace honomitsu
