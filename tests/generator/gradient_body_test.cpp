/*
 * Checks BuildGradientBody against exact texts and numbers. The builder tests fill a start-up
 * state with colours, flags and positions, run the builder, then read the results from the same
 * state: channel values, the colour, inverse and tag rows, and the joined body. The fake host
 * keeps the flag that says whether output is enabled. Positions count from 1 and their cells
 * outlive a run, so the tests that build twice show which cells a later run rewrites and which it
 * leaves alone.
 */
#include "fake_generator_host.h"
#include "generator/gradient_body.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace honomitsu {
namespace {

using testing::FakeGeneratorHost;
using testing::SetEnd;
using testing::SetPositions;
using testing::SetStart;
using testing::SetText;
using testing::StartUpState;

// Stops at TextLength because cells past it may still hold values from an earlier, longer text.
std::vector<int> redValues(const GeneratorState& state) {
    std::vector<int> values;
    for (int p = 1; p <= state.TextLength; ++p) {
        values.push_back(state.CharChannel(kRed, p));
    }
    return values;
}

// Three positions make two steps, so red moves by (0 - 255) / 2 = -127.5 and blue by +127.5. Both
// reach 127.5 at position 2, which rounds to the even 128, hex 80. The inverse is taken from the
// rounded value: 255 - 128 = 127, hex 7F.
TEST(GradientBody, ThreeLettersRunFromRedToBlue) {
    GeneratorState state = StartUpState();
    FakeGeneratorHost host;
    SetText(state, u"ABC");

    BuildGradientBody(state, host);

    EXPECT_TRUE(host.outputEnabled);
    EXPECT_FLOAT_EQ(state.ChannelStep(kRed), -127.5F);
    EXPECT_FLOAT_EQ(state.ChannelStep(kGreen), 0.0F);
    EXPECT_FLOAT_EQ(state.ChannelStep(kBlue), 127.5F);
    EXPECT_EQ(state.CharTable(kColourRow, 1), u"FF0000");
    EXPECT_EQ(state.CharTable(kColourRow, 2), u"800080");
    EXPECT_EQ(state.CharTable(kColourRow, 3), u"0000FF");
    EXPECT_EQ(state.CharTable(kInverseRow, 1), u"00FFFF");
    EXPECT_EQ(state.CharTable(kInverseRow, 2), u"7FFF7F");
    EXPECT_EQ(state.CharTable(kInverseRow, 3), u"FFFF00");
    EXPECT_EQ(state.CharTable(kTagRow, 2), u"<font color=\"#800080\">B</font>");
    EXPECT_EQ(state.GradientBody, u"<font color=\"#FF0000\">A</font>"
                                  u"<font color=\"#800080\">B</font>"
                                  u"<font color=\"#0000FF\">C</font>");
}

// Two slots work together here: one turns the background on, the other selects the mode. Only with
// both set as below does a character's tag carry its own inverse colour.
TEST(GradientBody, InverseBackgroundPutsEachInverseInItsTag) {
    GeneratorState state = StartUpState();
    FakeGeneratorHost host;
    SetText(state, u"ABC");
    state.StyleFlags(kBackgroundSlot) = 1;
    state.StyleFlags(kBackgroundModeSlot) = kInverseBackground;

    BuildGradientBody(state, host);

    EXPECT_EQ(state.GradientBody, u"<font color=\"#FF0000\" style=\"background:#00FFFF\">A</font>"
                                  u"<font color=\"#800080\" style=\"background:#7FFF7F\">B</font>"
                                  u"<font color=\"#0000FF\" style=\"background:#FFFF00\">C</font>");
}

// The background switch is on, yet the character's tag gets no style, because a fixed colour does
// not vary by position.
TEST(GradientBody, FixedBackgroundLeavesTagsPlain) {
    GeneratorState state = StartUpState();
    FakeGeneratorHost host;
    SetText(state, u"A");
    state.StyleFlags(kBackgroundSlot) = 1;
    state.StyleFlags(kBackgroundModeSlot) = kFixedBackground;

    BuildGradientBody(state, host);

    EXPECT_EQ(state.GradientBody, u"<font color=\"#FF0000\">A</font>");
}

// With one position there is no interval to divide by (n - 1 is 0), so the start colour is used
// directly and the step cells are not written. The first run, over two characters, leaves a red
// step of -255, which must still be there after the second.
TEST(GradientBody, OneCharacterTakesTheStartColourAndKeepsTheSteps) {
    GeneratorState state = StartUpState();
    FakeGeneratorHost host;
    SetText(state, u"AB");
    BuildGradientBody(state, host);
    const float earlierRedStep = state.ChannelStep(kRed);
    SetEnd(state, 10, 20, 30);
    SetStart(state, 1, 2, 3);
    SetText(state, u"Z");

    BuildGradientBody(state, host);

    EXPECT_EQ(state.CharTable(kColourRow, 1), u"010203");
    EXPECT_EQ(state.CharTable(kInverseRow, 1), u"FEFDFC");
    EXPECT_EQ(state.GradientBody, u"<font color=\"#010203\">Z</font>");
    EXPECT_FLOAT_EQ(state.ChannelStep(kRed), earlierRedStep);
}

// With n = 2 the step is the whole difference, so position 2 must land on the end colour with
// nothing lost. The decimals match the hex below: 18, 52, 86 is 123456 and 200, 1, 254 is C801FE.
TEST(GradientBody, TwoCharactersAreExactlyStartAndEnd) {
    GeneratorState state = StartUpState();
    FakeGeneratorHost host;
    SetStart(state, 18, 52, 86);
    SetEnd(state, 200, 1, 254);
    SetText(state, u"xy");

    BuildGradientBody(state, host);

    EXPECT_EQ(state.CharTable(kColourRow, 1), u"123456");
    EXPECT_EQ(state.CharTable(kColourRow, 2), u"C801FE");
}

// The size of expected also sets the length of the text, so a case needs one value for each
// position.
struct ChannelCase {
    const char* name;
    int start;
    int end;
    std::vector<int> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChannelCase. Failures then show the case's name.
void PrintTo(const ChannelCase& c, std::ostream* out) {
    *out << c.name;
}

class ChannelRounding : public ::testing::TestWithParam<ChannelCase> {};

// Halves go to the even neighbour, and the single-precision step decides the
// values that lie next to a half.
TEST_P(ChannelRounding, RedChannelValues) {
    const ChannelCase& c = GetParam();
    GeneratorState state = StartUpState();
    FakeGeneratorHost host;
    SetStart(state, c.start, 0, 0);
    SetEnd(state, c.end, 0, 0);
    SetText(state, std::u16string(c.expected.size(), u'x'));

    BuildGradientBody(state, host);

    EXPECT_EQ(redValues(state), c.expected);
}

// From 0 to 5 over three the step is 2.5, and 2.5 goes down to 2. From 1 to 4 over five it is
// 0.75, giving 1, 1.75, 2.5, 3.25, 4. Over seven, 1/6 as a float is slightly above the true sixth,
// so three steps from 0 pass 0.5 and give 1, while three steps down from 1 fall below 0.5 and give
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelRounding,
    ::testing::Values(ChannelCase{"ZeroToFiveOverThree", 0, 5, {0, 2, 5}},
                      ChannelCase{"ZeroToOneOverSeven", 0, 1, {0, 0, 0, 1, 1, 1, 1}},
                      ChannelCase{"OneToZeroOverSeven", 1, 0, {1, 1, 1, 0, 0, 0, 0}},
                      ChannelCase{"RedToZeroOverThree", 255, 0, {255, 128, 0}},
                      ChannelCase{"OneToFourOverFive", 1, 4, {1, 2, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<ChannelCase>& info) { return info.param.name; });

// Exact halves show the tie rule in both directions: 127.5 goes up to 128 but 254.5 goes down to
// 254. Neighbours such as 0.5000001 are not ties and round normally, so the argument must not be
// narrowed before the comparison.
TEST(GradientBody, RoundingSendsHalvesToTheEvenNeighbour) {
    const std::vector<std::pair<double, int>> cases = {
        {0.5, 0},  {1.5, 2},   {2.5, 2},       {127.5, 128},     {254.5, 254},
        {0.49, 0}, {0.51, 1},  {0.5000001, 1}, {3.0, 3},         {255.0, 255},
        {-0.5, 0}, {-1e-9, 0}, {-0.51, -1},    {254.99999, 255},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(RoundHalfToEven(value), expected) << value;
    }
}

// colour and inverse hold two digits for one channel; the test repeats them three times to form
// the full text.
struct HexCase {
    int value;
    const char16_t* colour;
    const char16_t* inverse;
};

void PrintTo(const HexCase& c, std::ostream* out) {
    *out << c.value;
}

class HexBorders : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexBorders, TwoDigitsEachWayRound) {
    const HexCase& c = GetParam();
    GeneratorState state = StartUpState();
    FakeGeneratorHost host;
    // The single character takes the start colour, so the end colour left by start-up has no
    // influence.
    SetStart(state, c.value, c.value, c.value);
    SetText(state, u"A");

    BuildGradientBody(state, host);

    const std::u16string colour(c.colour);
    const std::u16string inverse(c.inverse);
    EXPECT_EQ(state.CharTable(kColourRow, 1), colour + colour + colour);
    EXPECT_EQ(state.CharTable(kInverseRow, 1), inverse + inverse + inverse);
}

// The values sit where a digit count or a digit changes: 15 needs its leading zero, 16 is the
// first with two digits of its own, and 171 uses letters, with 255 - 171 = 84 as hex 54.
INSTANTIATE_TEST_SUITE_P(Values, HexBorders,
                         ::testing::Values(HexCase{15, u"0F", u"F0"}, HexCase{16, u"10", u"EF"},
                                           HexCase{239, u"EF", u"10"}, HexCase{240, u"F0", u"0F"},
                                           HexCase{0, u"00", u"FF"}, HexCase{255, u"FF", u"00"},
                                           HexCase{171, u"AB", u"54"}));

// The longest text has the smallest step, so rounding and accumulated error would show here first.
// Neighbours may share a value, hence the comparison with "less or equal", but red must never rise
// or drop below 0.
TEST(GradientBody, FullLengthRunsFromStartToEnd) {
    GeneratorState state = StartUpState();
    FakeGeneratorHost host;
    SetStart(state, 255, 255, 255);
    SetEnd(state, 0, 0, 0);
    SetText(state, std::u16string(kMaxPositions, u'あ'));

    BuildGradientBody(state, host);

    EXPECT_EQ(state.CharTable(kColourRow, 1), u"FFFFFF");
    EXPECT_EQ(state.CharTable(kColourRow, kMaxPositions), u"000000");
    for (int p = 2; p <= kMaxPositions; ++p) {
        EXPECT_LE(state.CharChannel(kRed, p), state.CharChannel(kRed, p - 1)) << p;
        EXPECT_GE(state.CharChannel(kRed, p), 0) << p;
    }
}

// An empty text sets TextLength to 0 and writes no cells. The body must be cleared, while the
// colours of the earlier three letters stay in the tables.
TEST(GradientBody, EmptyInputDisablesOutputAndKeepsEarlierColours) {
    GeneratorState state = StartUpState();
    FakeGeneratorHost host;
    SetText(state, u"ABC");
    BuildGradientBody(state, host);
    SetText(state, u"");

    BuildGradientBody(state, host);

    EXPECT_FALSE(host.outputEnabled);
    EXPECT_TRUE(state.GradientBody.empty());
    EXPECT_EQ(state.CharChannel(kBlue, 3), 255);
    EXPECT_EQ(state.CharTable(kColourRow, 2), u"800080");
}

// Two positions now span the whole range, so Y gets the end colour instead of the second of five
// shades. SetText writes just cells 1 and 2, which is why the old E is still in cell 5.
TEST(GradientBody, ShorterTextUsesOnlyItsPositionsAndLeavesTheRest) {
    GeneratorState state = StartUpState();
    FakeGeneratorHost host;
    SetText(state, u"ABCDE");
    BuildGradientBody(state, host);
    const std::u16string oldFourth = state.CharTable(kTagRow, 4);
    SetText(state, u"XY");

    BuildGradientBody(state, host);

    EXPECT_EQ(state.GradientBody,
              u"<font color=\"#FF0000\">X</font><font color=\"#0000FF\">Y</font>");
    EXPECT_EQ(state.CharTable(kTagRow, 4), oldFourth);
    EXPECT_EQ(state.CharTable(kCharRow, 5), u"E");
}

TEST(GradientBody, MarkupCharactersStandUnescaped) {
    GeneratorState state = StartUpState();
    FakeGeneratorHost host;
    SetText(state, u"<&\"");

    BuildGradientBody(state, host);

    EXPECT_EQ(state.GradientBody, u"<font color=\"#FF0000\"><</font>"
                                  u"<font color=\"#800080\">&</font>"
                                  u"<font color=\"#0000FF\">\"</font>");
}

// The builder must count positions, not UTF-16 units: these three hold 2, 2 and 4 units. SetText
// would split them into eight positions, so the cells are filled through SetPositions.
TEST(GradientBody, PositionOfSeveralUnitsStaysWholeInOneTag) {
    GeneratorState state = StartUpState();
    FakeGeneratorHost host;
    // An emoji (surrogate pair), か with a combining sound mark, and a flag.
    SetPositions(state, {u"\U0001F600", u"か\u3099", u"\U0001F1EF\U0001F1F5"});

    BuildGradientBody(state, host);

    EXPECT_EQ(state.GradientBody, u"<font color=\"#FF0000\">\U0001F600</font>"
                                  u"<font color=\"#800080\">か\u3099</font>"
                                  u"<font color=\"#0000FF\">\U0001F1EF\U0001F1F5</font>");
}

// The body has to be rebuilt from nothing rather than appended to, and no result may feed back
// into the input. Position 3 of 4 is 5500AA both times, from a step of 85.
TEST(GradientBody, RunningTwiceGivesTheSameState) {
    GeneratorState state = StartUpState();
    FakeGeneratorHost host;
    SetText(state, u"ABCD");
    BuildGradientBody(state, host);
    const std::u16string once = state.GradientBody;
    const std::u16string colour = state.CharTable(kColourRow, 3);

    BuildGradientBody(state, host);

    EXPECT_EQ(state.GradientBody, once);
    EXPECT_EQ(state.CharTable(kColourRow, 3), colour);
}

} // namespace
} // namespace honomitsu
