/*
 * Runs the full Refresh over 2000 random colour pairs and text lengths and checks properties that
 * hold for every gradient instead of fixed results. The expected texts come from the separate
 * printf-based HexColourText, so a mistake in the generator's own hex digits cannot cancel itself
 * out.
 */
#include "fake_generator_host.h"
#include "generator/compose_output.h"
#include "hex_colour_text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace honomitsu {
namespace {

using testing::FakeGeneratorHost;
using testing::HexColourText;
using testing::SetText;
using testing::StartUpState;

// Over random colours and lengths: the ends are exact, every value lies
// between them, and the texts agree with the channel values.
TEST(GradientProperty, EndsExactAndEveryValueBetween) {
    // The fixed seed makes a failing round come back on the next run with the same standard
    // library.
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> channel(0, 255);
    std::uniform_int_distribution<int> length(
        2, kMaxPositions); // one character ignores the end colour
    // One state serves all rounds, so a short text often follows a longer one and leftover cells
    // must not affect it.
    GeneratorState state = StartUpState();
    FakeGeneratorHost host;

    for (int round = 0; round < 2000; ++round) {
        // Channels are numbered from 1 to 3, so element 0 stays unused.
        int start[4];
        int end[4];
        for (int c = kRed; c <= kBlue; ++c) {
            start[c] = state.ColorTable(c, kStartRole) = channel(random);
            end[c] = state.ColorTable(c, kEndRole) = channel(random);
        }
        const int n = length(random);
        SetText(state, std::u16string(static_cast<std::size_t>(n), u'字'));

        Refresh(state, host);

        SCOPED_TRACE(::testing::Message() << "round " << round << ", n " << n);
        EXPECT_EQ(state.CharTable(kColourRow, 1), HexColourText(start[1], start[2], start[3]));
        EXPECT_EQ(state.CharTable(kColourRow, n), HexColourText(end[1], end[2], end[3]));
        for (int p = 1; p <= n; ++p) {
            for (int c = kRed; c <= kBlue; ++c) {
                const int v = state.CharChannel(c, p);
                // A channel may run downwards, so the limits are the smaller and larger end, not
                // start and end.
                ASSERT_GE(v, std::min(start[c], end[c])) << "p " << p << " c " << c;
                ASSERT_LE(v, std::max(start[c], end[c])) << "p " << p << " c " << c;
            }
            ASSERT_EQ(state.CharTable(kColourRow, p),
                      HexColourText(state.CharChannel(kRed, p), state.CharChannel(kGreen, p),
                                    state.CharChannel(kBlue, p)));
            // The inverse must come from the rounded channel: 200 gives 55.
            ASSERT_EQ(state.CharTable(kInverseRow, p),
                      HexColourText(255 - state.CharChannel(kRed, p),
                                    255 - state.CharChannel(kGreen, p),
                                    255 - state.CharChannel(kBlue, p)));
        }
    }
}

} // namespace
} // namespace honomitsu
