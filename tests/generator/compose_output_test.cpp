/*
 * Checks how Refresh wraps the coloured body of the input text in optional tags for link,
 * background, size and decorations. Each test sets switches in a GeneratorState and texts in a
 * fake host, refreshes, then compares the composed string; some also check the stored open and
 * close tags and what reached the host. The input is ABC unless a test replaces it, so expected
 * strings differ only in what surrounds one shared body.
 */
#include "fake_generator_host.h"
#include "generator/compose_output.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace honomitsu {
namespace {

using testing::FakeGeneratorHost;
using testing::SetText;
using testing::StartUpState;

// One font tag per character, running from red to blue: B lies halfway, with red and blue both at
// hex 80, which is 128 of 255.
const std::u16string kAbcBody = u"<font color=\"#FF0000\">A</font>"
                                u"<font color=\"#800080\">B</font>"
                                u"<font color=\"#0000FF\">C</font>";

class ComposeOutputTest : public ::testing::Test {
  protected:
    ComposeOutputTest() : state(StartUpState()) { SetText(state, u"ABC"); }

    // Composes again from the current state and host and returns a copy, so one test can flip a
    // switch and refresh repeatedly. Settings carry over between calls.
    std::u16string refresh() {
        Refresh(state, host);
        return state.OutputText;
    }

    // Sets both the switch and the mode, because the switch with the inverse mode yields no span.
    void fixedBackground() {
        state.StyleFlags(kBackgroundSlot) = 1;
        state.StyleFlags(kBackgroundModeSlot) = kFixedBackground;
    }

    GeneratorState state;
    FakeGeneratorHost host;
};

TEST_F(ComposeOutputTest, PlainTextIsTheBodyAndReachesTheOutputStep) {
    EXPECT_EQ(refresh(), kAbcBody);
    EXPECT_EQ(host.shownOutput, kAbcBody);
    EXPECT_EQ(host.outputSteps, 1);
    EXPECT_TRUE(state.OpenTags.empty());
    EXPECT_TRUE(state.CloseTags.empty());
}

// Pins the whole nesting order, outermost first: link, background, size, bold. The closing tags
// must mirror it. No caption is picked here, so the black background comes from the starting
// values.
TEST_F(ComposeOutputTest, WorkedExampleNestsLinkBackgroundSizeBold) {
    state.StyleFlags(kBoldSlot) = 1;
    state.StyleFlags(kSizeSlot) = 1;
    state.SizeText = u"3";
    fixedBackground();
    state.StyleFlags(kLinkSlot) = 1;
    host.link = u"top.html";

    EXPECT_EQ(refresh(),
              u"<a href=\"top.html\"><span style=\"background:#000000\"><font size=\"3\"><b>" +
                  kAbcBody + u"</b></font></span></a>");
    EXPECT_EQ(state.OpenTags,
              u"<a href=\"top.html\"><span style=\"background:#000000\"><font size=\"3\"><b>");
    EXPECT_EQ(state.CloseTags, u"</b></font></span></a>");
    EXPECT_EQ(host.shownOutput, state.OutputText);
}

struct DecorationCase {
    const char* name;
    std::array<int, 4> flags; // bold, italic, underline, strike
    const char16_t* open;
    const char16_t* close;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// in place of raw bytes.
void PrintTo(const DecorationCase& c, std::ostream* out) {
    *out << c.name;
}

class Decorations : public ::testing::TestWithParam<DecorationCase> {};

TEST_P(Decorations, LaterSlotsEncloseEarlierOnes) {
    const DecorationCase& c = GetParam();
    GeneratorState state = StartUpState();
    FakeGeneratorHost host;
    SetText(state, u"ABC");
    for (int slot = kBoldSlot; slot <= kStrikeSlot; ++slot) {
        // Slots count from 1 and the array from 0. For flags 0, 1, 0, 1 this switches on italic
        // and strike, and strike, the later slot, ends up outside: s around i.
        state.StyleFlags(slot) = c.flags[static_cast<std::size_t>(slot - 1)];
    }

    Refresh(state, host);

    EXPECT_EQ(state.OutputText, c.open + kAbcBody + c.close);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, Decorations,
    ::testing::Values(DecorationCase{"ItalicAndStrike", {0, 1, 0, 1}, u"<s><i>", u"</i></s>"},
                      DecorationCase{"AllFour", {1, 1, 1, 1}, u"<s><u><i><b>", u"</b></i></u></s>"},
                      DecorationCase{"UnderlineOnly", {0, 0, 1, 0}, u"<u>", u"</u>"},
                      DecorationCase{"BoldAndUnderline", {1, 0, 1, 0}, u"<u><b>", u"</b></u>"}),
    [](const ::testing::TestParamInfo<DecorationCase>& info) { return info.param.name; });

// Even with every wrapper switched on, empty input must not leave a bare pair of tags. The output
// step still runs once, so the host learns that the output is empty and disabled.
TEST_F(ComposeOutputTest, EmptyInputGivesEmptyOutputWhateverTheSwitches) {
    for (int slot = kBoldSlot; slot <= kBackgroundSlot; ++slot) {
        state.StyleFlags(slot) = 1;
    }
    state.StyleFlags(kBackgroundModeSlot) = kFixedBackground;
    state.SizeText = u"7";
    host.link = u"x.html";
    SetText(state, u"");

    EXPECT_EQ(refresh(), u"");
    EXPECT_TRUE(state.OpenTags.empty());
    EXPECT_TRUE(state.CloseTags.empty());
    EXPECT_EQ(host.outputSteps, 1);
    EXPECT_FALSE(host.outputEnabled);
}

TEST_F(ComposeOutputTest, LinkNeedsBothSwitchAndText) {
    state.StyleFlags(kLinkSlot) = 1;
    // The switch is on but the host has no link text yet; the next step tries the reverse, text
    // without the switch.
    EXPECT_EQ(refresh(), kAbcBody);

    state.StyleFlags(kLinkSlot) = 0;
    host.link = u"a.html";
    EXPECT_EQ(refresh(), kAbcBody);

    state.StyleFlags(kLinkSlot) = 1;
    EXPECT_EQ(refresh(), u"<a href=\"a.html\">" + kAbcBody + u"</a>");
}

TEST_F(ComposeOutputTest, LinkTextIsInsertedUnchanged) {
    state.StyleFlags(kLinkSlot) = 1;
    host.link = u"a.html?x=1&y=\"<";
    EXPECT_EQ(refresh(), u"<a href=\"a.html?x=1&y=\"<\">" + kAbcBody + u"</a>");
}

TEST_F(ComposeOutputTest, FixedBackgroundTakesThePickedCaption) {
    fixedBackground();
    host.caption = u"FFCC00";
    EXPECT_EQ(refresh(), u"<span style=\"background:#FFCC00\">" + kAbcBody + u"</span>");
}

TEST_F(ComposeOutputTest, BackgroundSpanOnlyInFixedMode) {
    host.caption = u"FFCC00";
    EXPECT_EQ(refresh(), kAbcBody) << "background off";

    state.StyleFlags(kBackgroundSlot) = 1;
    state.StyleFlags(kBackgroundModeSlot) = kInverseBackground;
    // Looks only for the absence of a span, leaving the body free to differ in this mode.
    EXPECT_EQ(refresh().find(u"<span"), std::u16string::npos) << "inverse mode";
}

TEST_F(ComposeOutputTest, SizeTagCarriesTheSizeText) {
    state.StyleFlags(kSizeSlot) = 1;
    state.SizeText = u"7";
    EXPECT_EQ(refresh(), u"<font size=\"7\">" + kAbcBody + u"</font>");

    state.StyleFlags(kSizeSlot) = 0;
    // With the switch off the size text must be ignored, even when it is not a number.
    state.SizeText = u"無し";
    EXPECT_EQ(refresh(), kAbcBody);
}

} // namespace
} // namespace honomitsu
