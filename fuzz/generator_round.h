#pragma once

#include "generator/generator_host.h"
#include "generator/generator_state.h"
#include "hex_colour_text.h"

#include <string>
#include <vector>

namespace honomitsu::fuzz {

/// One refresh's worth of input: what the window's handlers would have set.
/// Slots and channels are indexed from 1, as in GeneratorState.
struct GeneratorRound {
    int flags[kBackgroundModeSlot + 1] = {};
    int start[kBlue + 1] = {};
    int end[kBlue + 1] = {};
    std::u16string sizeText;
    std::u16string caption;
    std::u16string link;
    std::vector<std::u16string> positions;
};

/// What the window saw of one refresh.
struct HostRecord {
    bool outputEnabled = false;
    int outputSteps = 0;
    std::u16string shownOutput;
};

/// Checks the state after Refresh against what the round asked for; before
/// is the state as it was just ahead of the refresh. Aborts on a broken
/// invariant. Kept out of the coverage-instrumented code: the oracle's own
/// branches and string comparisons would only slow the fuzzer down.
void CheckRefresh(const GeneratorRound& round, const GeneratorState& state,
                  const GeneratorState& before, const HostRecord& host, int stepsBefore);

using testing::HexColourText;

} // namespace honomitsu::fuzz
