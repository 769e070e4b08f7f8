// The stop rule: where each stop of a gradient falls in a text, and the
// colours between stops, in RGB and in the perceptual spaces.
#include "fake_generator_host.h"
#include "generator/colour_spaces.h"
#include "generator/colour_stops.h"
#include "generator/compose_output.h"
#include "generator/gradient_body.h"
#include "generator/stop_colours.h"
#include "hex_colour_text.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace honomitsu {
namespace {

using testing::FakeGeneratorHost;
using testing::StartUpState;

// Unpacks 0xRRGGBB into channels of 0 to 255: 0x112233 gives 17, 34, 51. Red is shifted but not
// masked, so a value above 0xFFFFFF would give a red beyond 255.
Rgb colour(unsigned hex) {
    return {static_cast<int>(hex >> 16), static_cast<int>((hex >> 8) & 0xFF),
            static_cast<int>(hex & 0xFF)};
}

// Writes a colour as six hex digits, so that a failed comparison can be read. Each UTF-16 unit is
// narrowed to one char, which loses nothing as long as the text is plain ASCII.
std::string hexOf(const Rgb& c) {
    const std::u16string text = testing::HexColourText(c.red, c.green, c.blue);
    return {text.begin(), text.end()};
}

// The colours of n positions, as "RRGGBB RRGGBB …".
std::string coloursOf(const ColourStops& stops, int n) {
    // The three channels are separate arrays of n entries each, filled in one call. n must not be
    // negative: the cast would turn it into an enormous size.
    std::vector<int> red(static_cast<std::size_t>(n));
    std::vector<int> green(red.size());
    std::vector<int> blue(red.size());
    FillStopColours(stops, n, red.data(), green.data(), blue.data());
    std::string text;
    for (std::size_t p = 0; p < red.size(); ++p) {
        // A space goes before every colour but the first, so position p, counted from 0, starts at
        // character 7 * p. The tests that cut single colours out of the text rely on this.
        text += (p == 0 ? "" : " ") + hexOf({red[p], green[p], blue[p]});
    }
    return text;
}

// Builds a whole gradient from hex values. The space and the hue direction default to RGB and the
// shorter way, so a case names them only when it is about them.
ColourStops stops(unsigned start, std::vector<MiddleStop> middle, unsigned end,
                  MixSpace space = MixSpace::Rgb, HueDirection hue = HueDirection::Shorter) {
    return {colour(start), colour(end), {std::move(middle), space, hue}};
}

// A stop with a fixed place, in hundredths of a percent: 3000 is 30 % and 10000 is the end of the
// text.
MiddleStop at(unsigned hex, int hundredths) {
    return {colour(hex), hundredths};
}

// A stop without a place of its own. It gets one from its neighbours when the places are resolved,
// so "no position" must stay distinct from a position of 0.
MiddleStop spread(unsigned hex) {
    return {colour(hex), std::nullopt};
}

TEST(ColourStops, PercentsAreReadExactlyToTwoDecimals) {
    // Leading zeros do not count towards the length, but the value still has to be within 100:
    // "0050" is 50 %, while "0101" is refused as 101. The long rows guard against overflow: 22
    // zeros and a 1 must read as 1 %, and twenty nines must be refused, not wrapped into range. A
    // third decimal is refused rather than rounded.
    const struct {
        const char* text;
        std::optional<int> hundredths;
    } cases[] = {
        {"0", 0},
        {"100", 10000},
        {"12.5", 1250},
        {"12.25", 1225},
        {"0.01", 1},
        {"100.00", 10000},
        {"007", 700},
        {"0050", 5000},
        {"0000100.00", 10000},
        {"00000000000000000000001", 100},
        {"99.99", 9999},
        {"", std::nullopt},
        {"100.01", std::nullopt},
        {"101", std::nullopt},
        {"12.345", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {".5", std::nullopt},
        {"5.", std::nullopt},
        {"1e2", std::nullopt},
        {" 5", std::nullopt},
        {"5%", std::nullopt},
        {"1000", std::nullopt},
        {"0101", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"0x10", std::nullopt},
        {"1.2.3", std::nullopt},
    };
    for (const auto& c : cases) {
        // The quotes make the empty text and the leading space visible in a failure message.
        EXPECT_EQ(ParsePercent(c.text), c.hundredths) << '"' << c.text << '"';
    }
}

TEST(ColourStops, UnpositionedStopsSpreadEvenlyAsCssDoes) {
    // Stops without a position share the gap between their positioned neighbours equally. With 40
    // % followed by two spread stops, the remaining 60 % is split into three steps of 20, giving
    // 60 and 80. The places are compared as text because a third has no exact decimal form.
    const struct {
        const char* name;
        std::vector<MiddleStop> middle;
        std::vector<std::string> percents; // every stop, start and end included
    } cases[] = {
        {"one in the middle", {spread(0)}, {"0", "50", "100"}},
        {"thirds, which no decimal ends",
         {spread(0), spread(0)},
         {"0", "33.333333", "66.666667", "100"}},
        {"between positioned neighbours",
         {at(0, 2000), spread(0), at(0, 6000)},
         {"0", "20", "40", "60", "100"}},
        {"after the last positioned one",
         {at(0, 4000), spread(0), spread(0)},
         {"0", "40", "60", "80", "100"}},
        {"a lower position is taken as the higher before it",
         {at(0, 5000), at(0, 3000)},
         {"0", "50", "50", "100"}},
        {"a spread stop between equal positions",
         {at(0, 2500), spread(0), at(0, 2500)},
         {"0", "25", "25", "25", "100"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> percents;
        // Only the mix is passed in: the places do not depend on the colours of the start and the
        // end, though both ends appear in the result as 0 and 100.
        for (const StopPlace& place :
             ResolvePlaces({c.middle, MixSpace::Rgb, HueDirection::Shorter})) {
            percents.push_back(PercentText(place));
        }
        EXPECT_EQ(percents, c.percents) << c.name;
    }
}

TEST(ColourStops, PositionsGoingDownAreFound) {
    // firstDown is an index into the middle stops, counted from 0, spread ones included. Equal
    // positions do not count as going down, and a spread stop between two positioned ones does not
    // hide a fall: 30 %, spread, 29.99 % reports index 2. With several falls the first is
    // reported.
    const struct {
        std::vector<MiddleStop> middle;
        std::optional<std::size_t> firstDown;
    } cases[] = {
        {{}, std::nullopt},
        {{at(0, 0), at(0, 0), at(0, 10000), at(0, 10000)}, std::nullopt},
        {{at(0, 3000), spread(0), at(0, 3000)}, std::nullopt},
        {{at(0, 3000), spread(0), at(0, 2999)}, 2},
        {{spread(0), at(0, 7000), at(0, 6000), at(0, 5000)}, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstStopGoingDown({c.middle, MixSpace::Rgb, HueDirection::Shorter}),
                  c.firstDown);
    }
}

// One row of the stop rule table: the stops, the number of positions and the expected colours in
// the format of coloursOf. The name also becomes part of the test's name, so it must be unique
// within the suite.
struct RuleCase {
    const char* name;
    ColourStops stops;
    int n;
    const char* colours;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RuleCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << c.name;
}

class StopRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(StopRule, GivesEachPositionItsColour) {
    EXPECT_EQ(coloursOf(GetParam().stops, GetParam().n), GetParam().colours);
}

// A percentage is taken of n - 1, the index of the last position, and rounded to a whole position,
// halves to the even one. Over two positions 50 % of 1 is 0.5, which rounds to 0, where the start
// colour wins, so the middle colour is not seen. Over three it is exactly 1, the middle one. In
// the 30 % case the white stop sits on 2: one run climbs 00, 80, FF and the next falls through AA
// and 55 to 00.
INSTANTIATE_TEST_SUITE_P(
    Rgb, StopRule,
    ::testing::Values(
        RuleCase{"one position takes the start colour",
                 stops(0xFF0000, {spread(0x00FF00)}, 0x0000FF), 1, "FF0000"},
        RuleCase{"a 50 % stop over two positions colours neither",
                 stops(0xFF0000, {spread(0x00FF00)}, 0x0000FF), 2, "FF0000 0000FF"},
        RuleCase{"a 50 % stop over three positions has the middle one",
                 stops(0xFF0000, {spread(0x00FF00)}, 0x0000FF), 3, "FF0000 00FF00 0000FF"},
        // 30 % of 5 is 1.5, which rounds to the even 2.
        RuleCase{"a stop on a half rounds to the even position",
                 stops(0x000000, {at(0xFFFFFF, 3000)}, 0x000000), 6,
                 "000000 808080 FFFFFF AAAAAA 555555 000000"},
        // 10 % of 5 is 0.5, which rounds to 0: the white stop starts its run
        // on the first position, which keeps the start colour.
        RuleCase{"a stop rounding onto the first starts its run there",
                 stops(0x000000, {at(0xFFFFFF, 1000)}, 0x000000), 6,
                 "000000 CCCCCC 999999 666666 333333 000000"},
        RuleCase{"a stop rounding onto the last ends its run there",
                 stops(0x000000, {at(0xFFFFFF, 9000)}, 0x000000), 4, "000000 555555 AAAAAA 000000"},
        RuleCase{"stops at 0 and 100 keep the ends and run between them",
                 stops(0xFF0000, {at(0x00FF00, 0), at(0xFFFF00, 10000)}, 0x0000FF), 4,
                 "FF0000 55FF00 AAFF00 0000FF"},
        RuleCase{"two stops on one position: the later colours it and runs on",
                 stops(0xFF0000, {at(0x00FF00, 5000), at(0xFFFF00, 5000)}, 0x0000FF), 5,
                 "FF0000 808000 FFFF00 808080 0000FF"},
        RuleCase{"three spread stops fall on quarters",
                 stops(0x000000, {spread(0xFFFFFF), spread(0x000000), spread(0xFFFFFF)}, 0x000000),
                 9, "000000 808080 FFFFFF 808080 000000 808080 FFFFFF 808080 000000"},
        // The step of each run is single precision, as two colours have it:
        // 0 to 1 over seven positions gives 0 0 0 1 1 1 1.
        RuleCase{"each run keeps the single-precision step",
                 stops(0x000000, {at(0x010101, 5000)}, 0x010101), 13,
                 "000000 000000 000000 010101 010101 010101 010101 010101 010101 010101 010101 "
                 "010101 010101"}),
    [](const ::testing::TestParamInfo<RuleCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "a 50 % stop" becomes
        // "a_50___stop". Names that differ only in punctuation would collide.
        std::string name;
        // The cast to unsigned char is needed because isalnum is undefined for negative values
        // other than EOF.
        for (const char* c = info.param.name; *c != 0; ++c) {
            name += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
        }
        return name;
    });

// The runs of 255 positions, each the two-colour gradient of its length:
// 50 % of 254 is 127, so both runs are 128 positions long.
TEST(ColourStops, RunsOf255PositionsAreTwoColourGradients) {
    // With no middle stops, the whole length is a single run between the two colours.
    const auto twoColours = [](unsigned from, unsigned to, int n) {
        return coloursOf(stops(from, {}, to), n);
    };
    const std::string all = coloursOf(stops(0xFF8000, {spread(0x10F0C0)}, 0x2000FF), 255);
    const std::string first = twoColours(0xFF8000, 0x10F0C0, 128);
    const std::string second = twoColours(0x10F0C0, 0x2000FF, 128);
    // Position 127 ends the first run and starts the second, so its colour must appear once: 128 +
    // 128 - 1 = 255. Cutting six characters drops the repeated colour but leaves the space after
    // it, which joins the two texts.
    EXPECT_EQ(all, first + second.substr(6));
}

// Two stops in RGB through the stops' own path give what the fast path of
// BuildGradientBody gives, at every length.
TEST(ColourStops, TwoStopsOnTheGeneralPathMatchTheFastPath) {
    // The fixed seed repeats the same colours on each run with the same standard library, so a
    // failing length can be reproduced.
    std::mt19937 random(24);
    std::uniform_int_distribution<unsigned> hex(0, 0xFFFFFF);
    for (int n = 1; n <= kMaxPositions; ++n) {
        const ColourStops two = stops(hex(random), {}, hex(random));
        GeneratorState state = StartUpState();
        SetStops(state, two);
        // The text is n plain letters, so that it has exactly as many positions as the general
        // path is asked for below.
        testing::SetText(state, std::u16string(static_cast<std::size_t>(n), u'x'));
        FakeGeneratorHost host;
        BuildGradientBody(state, host);
        std::string fast;
        // The state numbers its characters from 1, while coloursOf counts from 0. Both texts still
        // begin with the first character's colour.
        for (int p = 1; p <= n; ++p) {
            fast += (p == 1 ? "" : " ") +
                    hexOf({state.CharChannel(kRed, p), state.CharChannel(kGreen, p),
                           state.CharChannel(kBlue, p)});
        }
        // ASSERT stops at the first length that differs, which is printed, instead of reporting
        // the same fault for each longer one.
        ASSERT_EQ(coloursOf(two, n), fast) << n;
    }
}

TEST(ColourStops, SwapReversesAndMirrorsAndTwiceGivesTheOriginal) {
    // The middle stops cover the three cases of mirroring: 1025 becomes 10000 - 1025 = 8975, 10000
    // becomes 0, and a stop without a position stays without one. Their order is reversed too, so
    // that positions still rise. The space and the hue direction are kept.
    const ColourStops original =
        stops(0x112233, {at(0x445566, 1025), spread(0x778899), at(0xAABBCC, 10000)}, 0xDDEEFF,
              MixSpace::Oklch, HueDirection::Longer);
    const ColourStops swapped = Swapped(original);
    EXPECT_EQ(swapped, stops(0xDDEEFF, {at(0xAABBCC, 0), spread(0x778899), at(0x445566, 8975)},
                             0x112233, MixSpace::Oklch, HueDirection::Longer));
    EXPECT_EQ(Swapped(swapped), original);
}

// Reference values from colorjs.io 0.7.1: Color.range(a, b, {space, hue})(0.5),
// to sRGB, toGamut({method: "css"}).
TEST(ColourStops, SpacesMixAsCssColourFourSays) {
    // Each row gives the colour halfway between two others. In HSL red has hue 0 and blue 240: the
    // shorter way passes 300, magenta, and the longer way 120, green. A grey has no hue and takes
    // the other colour's. From 808080 to 00FF00 in HSV, hue 120 is kept while saturation and value
    // are averaged to about 0.5 and 0.75, which gives 60C060.
    const struct {
        const char* name;
        MixSpace space;
        HueDirection hue;
        unsigned from, to, middle;
    } cases[] = {
        {"HSL the shorter way", MixSpace::Hsl, HueDirection::Shorter, 0xFF0000, 0x0000FF, 0xFF00FF},
        {"HSL the longer way", MixSpace::Hsl, HueDirection::Longer, 0xFF0000, 0x0000FF, 0x00FF00},
        // White has no hue: blue's runs through (hue 0 would give DF9F9F).
        {"HSL to white keeps blue's hue", MixSpace::Hsl, HueDirection::Shorter, 0x0000FF, 0xFFFFFF,
         0x9F9FDF},
        // The missing hue is filled before the direction: the longer way
        // from white to blue is a whole turn, through yellow at the middle.
        {"HSL the longer way from white is a turn", MixSpace::Hsl, HueDirection::Longer, 0xFFFFFF,
         0x0000FF, 0xDFDF9F},
        {"HSL the longer way to white is a turn", MixSpace::Hsl, HueDirection::Longer, 0x0000FF,
         0xFFFFFF, 0xDFDF9F},
        {"HSL from black takes red's hue", MixSpace::Hsl, HueDirection::Shorter, 0x000000, 0xFF0000,
         0x602020},
        {"HSV from grey takes green's hue", MixSpace::Hsv, HueDirection::Shorter, 0x808080,
         0x00FF00, 0x60C060},
        {"HSV", MixSpace::Hsv, HueDirection::Shorter, 0xFF0000, 0x00FF00, 0xFFFF00},
        {"OKLab grey", MixSpace::Oklab, HueDirection::Shorter, 0x000000, 0xFFFFFF, 0x636363},
        {"OKLab", MixSpace::Oklab, HueDirection::Shorter, 0x0000FF, 0xFFFF00, 0x6CABC7},
        {"OKLCH to white keeps blue's hue", MixSpace::Oklch, HueDirection::Shorter, 0x0000FF,
         0xFFFFFF, 0x74A3FF},
        {"OKLCH from white takes blue's hue", MixSpace::Oklch, HueDirection::Shorter, 0xFFFFFF,
         0x0000FF, 0x74A3FF},
        {"OKLCH the shorter way", MixSpace::Oklch, HueDirection::Shorter, 0xFF0000, 0x0000FF,
         0xB700BE},
        {"OKLCH the longer way", MixSpace::Oklch, HueDirection::Longer, 0xFF0000, 0x0000FF,
         0x008A0E},
        {"OKLCH leaving sRGB", MixSpace::Oklch, HueDirection::Shorter, 0x00FF00, 0xFF00FF,
         0xFF9635},
        {"OKLCH grey to grey the longer way", MixSpace::Oklch, HueDirection::Longer, 0x808080,
         0x808080, 0x808080},
    };
    for (const auto& c : cases) {
        // Both sides go through hexOf, so the comparison is between whole channel values and a
        // failure prints two readable colours.
        EXPECT_EQ(hexOf(SpaceRun(colour(c.from), colour(c.to), c.space, c.hue).at(0.5)),
                  hexOf(colour(c.middle)))
            << c.name;
    }
}

TEST(ColourStops, AStopsOwnPositionHasExactlyItsColourInEverySpace) {
    // RGB is left out because the StopRule cases already check its stops. These spaces convert a
    // colour on the way in and out, and rounding there must not shift a stop's own colour.
    for (const MixSpace space : {MixSpace::Hsl, MixSpace::Hsv, MixSpace::Oklab, MixSpace::Oklch}) {
        // Nine positions put the stops on whole indices: 50 % of 8 is 4 and 75 % is 6. The colours
        // at 0, 4, 6 and 8 are therefore the given ones, found at seven characters per position.
        const std::string colours = coloursOf(
            stops(0x123456, {at(0xFEDCBA, 5000), at(0x0F0F0F, 7500)}, 0xABCDEF, space), 9);
        EXPECT_EQ(colours.substr(0, 6), "123456") << MixSpaceName(space);
        EXPECT_EQ(colours.substr(4 * 7, 6), "FEDCBA") << MixSpaceName(space);
        EXPECT_EQ(colours.substr(6 * 7, 6), "0F0F0F") << MixSpaceName(space);
        EXPECT_EQ(colours.substr(8 * 7, 6), "ABCDEF") << MixSpaceName(space);
    }
}

// The refresh keeps the colours of the last stops and length: each change
// of what they depend on must make them afresh.
TEST(ColourStops, TheRefreshFollowsEveryChangeOfTheStops) {
    const ColourStops first =
        stops(0xFF0000, {spread(0x00FF00), at(0x00FFFF, 7000)}, 0x0000FF, MixSpace::Oklch);
    // Each case changes one thing the colours depend on, apart from the last, which replaces the
    // whole mix. A new field that affects the colours needs a row here, or stale colours could go
    // unnoticed.
    const struct {
        const char* name;
        void (*change)(ColourStops&, int&);
    } cases[] = {
        {"length", [](ColourStops&, int& n) { n = 11; }},
        {"start", [](ColourStops& s, int&) { s.start = colour(0xFF0001); }},
        {"end", [](ColourStops& s, int&) { s.end = colour(0x0100FF); }},
        {"middle colour", [](ColourStops& s, int&) { s.mix.middle[0].colour = colour(0x00FE00); }},
        {"middle position", [](ColourStops& s, int&) { s.mix.middle[1].position = 6000; }},
        {"one more stop", [](ColourStops& s, int&) { s.mix.middle.push_back(spread(0xFFFFFF)); }},
        {"space", [](ColourStops& s, int&) { s.mix.space = MixSpace::Oklab; }},
        {"hue", [](ColourStops& s, int&) { s.mix.hue = HueDirection::Longer; }},
        {"back to two in RGB", [](ColourStops& s, int&) { s.mix = {}; }},
    };
    for (const auto& c : cases) {
        GeneratorState state = StartUpState();
        FakeGeneratorHost host;
        SetStops(state, first);
        testing::SetText(state, u"0123456789");
        // This first refresh is what gives the state colours to keep. Without it the second would
        // have nothing stale to reuse and the test would prove nothing.
        Refresh(state, host);
        ColourStops changed = first;
        int n = 10;
        c.change(changed, n);
        SetStops(state, changed);
        // The text has 11 characters and is cut to n. At 10 it equals the first text, so only the
        // stops differ; the length case takes all 11 and leaves the stops alone.
        testing::SetText(state,
                         std::u16string(u"0123456789A").substr(0, static_cast<std::size_t>(n)));
        Refresh(state, host);

        // The expected output comes from a state that never saw the first stops, so any difference
        // is a leftover from the earlier refresh.
        GeneratorState fresh = StartUpState();
        SetStops(fresh, changed);
        testing::SetText(fresh,
                         std::u16string(u"0123456789A").substr(0, static_cast<std::size_t>(n)));
        Refresh(fresh, host);
        EXPECT_EQ(state.OutputText, fresh.OutputText) << c.name;
    }
}

// Deleting and typing again alternate two lengths; the colours of a few
// lengths are kept, and a change of the stops must drop all of them.
TEST(ColourStops, KeptLengthsFollowTheStopsTheyWereMadeFor) {
    const ColourStops first =
        stops(0xFF0000, {spread(0x00FF00), at(0x00FFFF, 7000)}, 0x0000FF, MixSpace::Oklch);
    ColourStops second = first;
    second.mix.middle[0].colour = colour(0xFFFF00);
    // The order of the steps matters. Lengths 10 and 11 are first made and reused with one set of
    // stops, then asked for with the other, where the old colours would be wrong. Lengths 12 to 15
    // follow, more than the two in use before, and then 10 returns. Going back to the first stops
    // checks the same in the other direction, and 1 and 2 add very short texts before 11 is asked
    // for again.
    const struct {
        int n;
        const ColourStops* stops;
    } steps[] = {{10, &first},  {11, &first},  {10, &first},  {11, &second}, {10, &second},
                 {12, &second}, {13, &second}, {14, &second}, {15, &second}, {10, &second},
                 {10, &first},  {11, &first},  {1, &first},   {2, &first},   {11, &first}};
    // Twenty letters cover the longest step, 15. Each is a single UTF-16 unit, so cutting at n
    // never splits a character.
    const std::u16string letters(20, u'あ');
    // One state lives through all the steps, since what it keeps from one step to the next is
    // under test. Making it inside the loop would hide any stale colours.
    GeneratorState state = StartUpState();
    FakeGeneratorHost host;
    for (const auto& step : steps) {
        SetStops(state, *step.stops);
        testing::SetText(state, letters.substr(0, static_cast<std::size_t>(step.n)));
        Refresh(state, host);

        // A new state for each step gives the output without any earlier lengths or stops behind
        // it.
        GeneratorState fresh = StartUpState();
        SetStops(fresh, *step.stops);
        testing::SetText(fresh, letters.substr(0, static_cast<std::size_t>(step.n)));
        Refresh(fresh, host);
        EXPECT_EQ(state.OutputText, fresh.OutputText)
            << step.n << (step.stops == &first ? " first" : " second");
    }
}

} // namespace
} // namespace honomitsu
