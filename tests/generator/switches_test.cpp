/*
 * Checks how the generator's setters write into a GeneratorState. Each table case applies two
 * switch sets to one state, first a full one and then its own, and compares the flags, the size
 * text and the three colours with what the second set alone should give. The later tests start
 * from a fresh state and look at one setter or at the colour text by itself.
 */
#include "generator/generator_state.h"
#include "generator/switches.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace honomitsu {
namespace {

struct SwitchesCase {
    // Becomes the last part of the test's name, so googletest accepts only letters, digits and
    // underscores here.
    const char* name;
    Switches switches;
    std::array<int, 8> flags; // StyleFlags(1..8)
};

// googletest finds this by its name and argument type and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const SwitchesCase& c, std::ostream* out) {
    *out << c.name;
}

Switches everyDecorationAnd(Background background) {
    Switches s;
    s.bold = s.italic = s.underline = s.strike = s.link = true;
    s.size = u"7";
    s.background = background;
    s.backgroundColour = {0x12, 0x34, 0x56};
    return s;
}

class ApplySwitchesTest : public ::testing::TestWithParam<SwitchesCase> {};

TEST_P(ApplySwitchesTest, WritesTheFlagsSizeAndColoursTheRefreshReads) {
    const SwitchesCase& c = GetParam();
    GeneratorState state;
    // Whatever an earlier set left must not show through.
    ApplySwitches(state, everyDecorationAnd(Background::Inverse));
    ApplySwitches(state, c.switches);
    for (int slot = 1; slot <= 8; ++slot) {
        // Slots count from 1 and the array from 0, so slot 6 is compared with flags[5].
        EXPECT_EQ(state.StyleFlags(slot), c.flags[static_cast<std::size_t>(slot - 1)]) << slot;
    }
    EXPECT_EQ(state.SizeText, c.switches.size);
    for (const auto& [role, colour] : {std::pair{kStartRole, c.switches.start},
                                       {kEndRole, c.switches.end},
                                       {kBackgroundRole, c.switches.backgroundColour}}) {
        EXPECT_EQ(state.ColorTable(kRed, role), colour.red) << role;
        EXPECT_EQ(state.ColorTable(kGreen, role), colour.green) << role;
        EXPECT_EQ(state.ColorTable(kBlue, role), colour.blue) << role;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, ApplySwitchesTest,
    ::testing::Values(SwitchesCase{"StartUp", Switches{}, {0, 0, 0, 0, 0, 0, 0, 0}},
                      SwitchesCase{"EveryOptionFixed",
                                   everyDecorationAnd(Background::Fixed),
                                   {1, 1, 1, 1, 1, 1, 1, kFixedBackground}},
                      SwitchesCase{"EveryOptionInverse",
                                   everyDecorationAnd(Background::Inverse),
                                   {1, 1, 1, 1, 1, 1, 1, kInverseBackground}},
                      SwitchesCase{"ItalicAndSize3",
                                   [] {
                                       // Only slots 2 and 6 stay on; slots 7 and 8 must fall back
                                       // to 0 after the inverse background set before. All six
                                       // colour values differ, so a swapped channel or role shows.
                                       Switches s;
                                       s.italic = true;
                                       s.size = u"3";
                                       s.start = {1, 2, 3};
                                       s.end = {250, 251, 252};
                                       return s;
                                   }(),
                                   {0, 1, 0, 0, 0, 1, 0, 0}}),
    [](const ::testing::TestParamInfo<SwitchesCase>& info) { return info.param.name; });

TEST(SetSize, OnlyTheNoSizeEntryTurnsTheSizeTagOff) {
    GeneratorState state;
    SetSize(state, u"1");
    EXPECT_EQ(state.StyleFlags(kSizeSlot), 1);
    // The entry's text is still stored; only the flag tells that no size tag is wanted.
    SetSize(state, kNoSize);
    EXPECT_EQ(state.StyleFlags(kSizeSlot), 0);
    EXPECT_EQ(state.SizeText, u"無し");
}

TEST(SetBackground, ChangingTheModeKeepsTheColour) {
    GeneratorState state;
    SetBackground(state, Background::Fixed);
    SetColour(state, kBackgroundRole, {10, 20, 30});
    SetBackground(state, Background::Inverse);
    EXPECT_EQ(state.StyleFlags(kBackgroundSlot), 1);
    EXPECT_EQ(state.StyleFlags(kBackgroundModeSlot), kInverseBackground);
    EXPECT_EQ(state.ColorTable(kGreen, kBackgroundRole), 20);
}

TEST(HexColourText, IsSixUpperCaseDigitsRedFirst) {
    // 0x0C must give 0C, with its leading zero.
    EXPECT_EQ(HexColourText({0xAB, 0x0C, 0xFF}), u"AB0CFF");
    EXPECT_EQ(HexColourText({}), u"000000");
}

} // namespace
} // namespace honomitsu
