/*
 * Checks the exact text that each output format gives for a few coloured characters. Nearly every
 * test goes through Write, which fills a fresh start-up state, runs Refresh with a fake host and
 * returns the output text. The table of cases pins whole outputs per format, and the tests after
 * it vary one option or switch at a time and compare the results. The last tests leave that path
 * and call the size and palette functions directly, checking the palette search against a plain
 * trial of every entry.
 */
#include "fake_generator_host.h"
#include "generator/colour_stops.h"
#include "generator/compose_output.h"
#include "generator/format_writer.h"

#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// GCC 12 warns of designated initializers that leave members to their
// defaults, which is what the cases below mean by them.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace honomitsu {
namespace {

using testing::FakeGeneratorHost;
using testing::SetEnd;
using testing::SetPositions;
using testing::SetText;
using testing::StartUpState;

// The switches of one case, set on a start-up state.
struct CaseSwitches {
    // The four style switches can be on together. The table cases show the order they nest in,
    // with strike outermost, then underline, italic and bold next to the colour tags.
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    std::u16string size; // "1".."7", or empty for none
    int background = 0;  // 0, kFixedBackground or kInverseBackground
    // This default is not a hex colour, so it plays the part of a background nobody has picked
    // yet. With a fixed background the span format then writes #000000.
    std::u16string caption = u"背景色";
    std::u16string link; // the link switch is on when not empty
};

// One row of the table: what goes in and the complete output that must come back. The comparison
// is on the whole string, so a stray reset, a missing closing tag or a changed order fails the
// row.
struct FormatCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // just letters, digits and underscores, as GoogleTest demands.
    const char* name;
    OutputFormat format;
    // One string per colour step. A string may hold several UTF-16 units, such as a backslash
    // followed by a control character, and these still share one colour.
    std::vector<std::u16string> positions;
    CaseSwitches setup;
    std::u16string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormatCase. Without it a failing row would be printed as a dump of the object's raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

// Runs one full refresh and returns the text it leaves in the state. The optional colours callback
// may change the state after the positions are in place; without it the run goes from red to blue.
// The switches are applied after the callback, so the bold, italic, underline and strike flags
// come from setup even if the callback sets them.
std::u16string Write(OutputOptions options, const std::vector<std::u16string>& positions,
                     const CaseSwitches& setup, std::function<void(GeneratorState&)> colours = {}) {
    // State and host are new for each call, so two calls in one test can be compared without
    // anything carried over from the first.
    GeneratorState state = StartUpState();
    FakeGeneratorHost host;
    state.Output = options;
    SetPositions(state, positions);
    // Calling an empty std::function throws std::bad_function_call, so the default argument has to
    // be tested for first.
    if (colours) {
        colours(state);
    }
    state.StyleFlags(kBoldSlot) = setup.bold ? 1 : 0;
    state.StyleFlags(kItalicSlot) = setup.italic ? 1 : 0;
    state.StyleFlags(kUnderlineSlot) = setup.underline ? 1 : 0;
    state.StyleFlags(kStrikeSlot) = setup.strike ? 1 : 0;
    // The flag and the text go together: with no size the slot is left alone and SizeText keeps
    // its start-up value "無し".
    if (!setup.size.empty()) {
        state.StyleFlags(kSizeSlot) = 1;
        state.SizeText = setup.size;
    }
    // Two slots take part, one to switch the background on and one for its mode. Mode 0 leaves
    // both as start-up set them.
    if (setup.background != 0) {
        state.StyleFlags(kBackgroundSlot) = 1;
        state.StyleFlags(kBackgroundModeSlot) = setup.background;
    }
    host.caption = setup.caption;
    if (!setup.link.empty()) {
        state.StyleFlags(kLinkSlot) = 1;
        host.link = setup.link;
    }
    // Everything the output depends on must be set above this call, because the text returned
    // below is what this refresh produced.
    Refresh(state, host);
    // Each use of Write thus also checks that the host was told the same text the state holds. It
    // is an EXPECT because the ASSERT macros return without a value and do not compile in a
    // function that returns a string.
    EXPECT_EQ(host.shownOutput, state.OutputText);
    return state.OutputText;
}

// The middle position lies halfway, at 127.5 for red and for blue, and is expected rounded up to
// 128, which is 80 in hex.
const std::vector<std::u16string> kAbc = {u"A", u"B", u"C"};
// Red to blue over three positions: FF0000, 800080, 0000FF.
#define ESC u"\x1B"

class FormatBytes : public ::testing::TestWithParam<FormatCase> {};

// Leaves bareSpaces and merge at their defaults, so the table covers the formats and the switches.
// The two shortening options have tests of their own further down.
TEST_P(FormatBytes, AsDocumented) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(Write({.format = c.format}, c.positions, c.setup), c.expected);
}

// Four positions step by 85, giving red 255, 170, 85 and 0. An inverse background is 255 minus
// each component, so FF0000 gets 00FFFF. In the control case ESC (1B) is shown as U+241B, the
// picture 2400 hex above it, and 7F as U+2421; the C1 character 9B vanishes, though its colour
// code 85;0;170 is still written. Links are percent-encoded by UTF-8 byte, so ä becomes %C3%A4.
// The lambda at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatBytes,
    ::testing::Values(
        FormatCase{"spanPlain",
                   OutputFormat::Span,
                   kAbc,
                   {},
                   u"<span style=\"color:#FF0000\">A</span><span style=\"color:#800080\">B</span>"
                   u"<span style=\"color:#0000FF\">C</span>"},
        FormatCase{"spanNestsAsTheFontMarkup",
                   OutputFormat::Span,
                   {u"A"},
                   {.bold = true,
                    .size = u"5",
                    .background = kFixedBackground,
                    .caption = u"112233",
                    .link = u"top.html"},
                   u"<a href=\"top.html\"><span style=\"background:#112233\">"
                   u"<span style=\"font-size:x-large\"><b><span style=\"color:#FF0000\">A</span>"
                   u"</b></span></span></a>"},
        FormatCase{"spanUnpickedBackgroundIsBlack",
                   OutputFormat::Span,
                   {u"A"},
                   {.background = kFixedBackground},
                   u"<span style=\"background:#000000\"><span style=\"color:#FF0000\">A</span>"
                   u"</span>"},
        FormatCase{"spanInverse",
                   OutputFormat::Span,
                   {u"A", u"B"},
                   {.background = kInverseBackground},
                   u"<span style=\"color:#FF0000;background:#00FFFF\">A</span>"
                   u"<span style=\"color:#0000FF;background:#FFFF00\">B</span>"},
        FormatCase{"bbcodeEverything",
                   OutputFormat::BBCode,
                   kAbc,
                   {.bold = true,
                    .italic = true,
                    .underline = true,
                    .strike = true,
                    .size = u"3",
                    .link = u"a]b[c\"d"},
                   u"[url=a%5Db%5Bc%22d][size=3][s][u][i][b][color=#FF0000]A[/color]"
                   u"[color=#800080]B[/color][color=#0000FF]C[/color][/b][/i][/u][/s][/size]"
                   u"[/url]"},
        FormatCase{"miniMessageEscapesItsMarkup",
                   OutputFormat::MiniMessage,
                   {u"<", u"\\", u"x"},
                   {.bold = true, .strike = true, .link = u"it's\\x"},
                   u"<click:open_url:'it\\'s\\\\x'><st><b><#FF0000>\\<<#800080>\\\\<#0000FF>x"
                   u"</b></st></click>"},
        FormatCase{"minecraftRepeatsTheFormattingAfterEachColour",
                   OutputFormat::Minecraft,
                   kAbc,
                   {.bold = true, .italic = true, .underline = true, .strike = true},
                   u"&#FF0000&l&o&n&mA&#800080&l&o&n&mB&#0000FF&l&o&n&mC"},
        FormatCase{
            "ansiPlainEndsWithAReset",
            OutputFormat::Ansi,
            kAbc,
            {},
            ESC u"[38;2;255;0;0mA" ESC u"[38;2;128;0;128mB" ESC u"[38;2;0;0;255mC" ESC u"[0m"},
        FormatCase{"ansiModesBackgroundAndLink",
                   OutputFormat::Ansi,
                   {u"A"},
                   {.bold = true,
                    .underline = true,
                    .background = kFixedBackground,
                    .caption = u"112233",
                    .link = u"top.html"},
                   ESC u"]8;;top."
                       u"htm"
                       u"l" ESC u"\\" ESC u"[1;4;48;2;17;34;"
                       u"51m" ESC u"[38;2;255;0;0mA" ESC u"]8;;" ESC u"\\" ESC u"[0m"},
        FormatCase{"ansiInverse",
                   OutputFormat::Ansi,
                   {u"A"},
                   {.background = kInverseBackground},
                   ESC u"[38;2;255;0;0;48;2;0;255;255mA" ESC u"[0m"},
        FormatCase{
            "ansiShowsControlsAndDropsC1",
            OutputFormat::Ansi,
            {u"\x1B", u"\x07", u"\u009B", u"\x7F"},
            {.link = u"a b\x1B]0;x\x07"},
            ESC u"]8;;a%20b%1B]0;x%07" ESC u"\\" ESC u"[38;2;255;0;0m\u241B" ESC u"[38;2;170;0;"
                u"85m"
                u"\u2407" ESC u"[3"
                u"8;"
                u"2;"
                u"85"
                u";0"
                u";1"
                u"70"
                u"m" ESC u"[38;2;0;0;255m\u2421" ESC u"]8;;" ESC u"\\" ESC u"[0m"},
        FormatCase{"ansiLinkInUtf8",
                   OutputFormat::Ansi,
                   {u"A"},
                   {.link = u"ä😀"},
                   ESC u"]8;;%C3%A4%F0%9F%98%"
                       u"80" ESC u"\\" ESC u"[38;2;255;0;0mA" ESC u"]8;;" ESC u"\\" ESC u"[0m"},
        FormatCase{
            "ansi256Palette",
            OutputFormat::Ansi256,
            kAbc,
            {.background = kFixedBackground, .caption = u"FFFFFF"},
            ESC u"[48;5;231m" ESC u"[38;5;196mA" ESC u"[38;5;90mB" ESC u"[38;5;21mC" ESC u"[0m"},
        FormatCase{"jsonPlain",
                   OutputFormat::Json,
                   kAbc,
                   {},
                   u"{\"switches\":{\"bold\":false,\"italic\":false,\"underline\":false,"
                   u"\"strike\":false,\"size\":null,\"background\":null,\"link\":null},"
                   u"\"stops\":[{\"colour\":\"#FF0000\",\"position\":0},"
                   u"{\"colour\":\"#0000FF\",\"position\":100}],\"space\":\"rgb\","
                   u"\"characters\":[{\"text\":\"A\",\"colour\":\"#FF0000\"},"
                   u"{\"text\":\"B\",\"colour\":\"#800080\"},"
                   u"{\"text\":\"C\",\"colour\":\"#0000FF\"}]}"},
        FormatCase{"jsonSwitchesAndEscapes",
                   OutputFormat::Json,
                   {u"\"", u"\\\x01"},
                   {.bold = true, .size = u"7", .background = kInverseBackground, .link = u"a\"b"},
                   u"{\"switches\":{\"bold\":true,\"italic\":false,\"underline\":false,"
                   u"\"strike\":false,\"size\":7,\"background\":{\"mode\":\"inverse\"},"
                   u"\"link\":\"a\\\"b\"},"
                   u"\"stops\":[{\"colour\":\"#FF0000\",\"position\":0},"
                   u"{\"colour\":\"#0000FF\",\"position\":100}],\"space\":\"rgb\","
                   u"\"characters\":[{\"text\":\"\\\"\",\"colour\":\"#FF0000\","
                   u"\"background\":\"#00FFFF\"},{\"text\":\"\\\\\\u0001\","
                   u"\"colour\":\"#0000FF\",\"background\":\"#FFFF00\"}]}"},
        FormatCase{"jsonKeepsEachObjectOnOneLine",
                   OutputFormat::Json,
                   {u"\u0085", u"\u2028", u"\u2029", u"\x1C\x7F\u00A0"},
                   {},
                   u"{\"switches\":{\"bold\":false,\"italic\":false,\"underline\":false,"
                   u"\"strike\":false,\"size\":null,\"background\":null,\"link\":null},"
                   u"\"stops\":[{\"colour\":\"#FF0000\",\"position\":0},"
                   u"{\"colour\":\"#0000FF\",\"position\":100}],\"space\":\"rgb\","
                   u"\"characters\":[{\"text\":\"\\u0085\",\"colour\":\"#FF0000\"},"
                   u"{\"text\":\"\\u2028\",\"colour\":\"#AA0055\"},"
                   u"{\"text\":\"\\u2029\",\"colour\":\"#5500AA\"},"
                   u"{\"text\":\"\\u001c\x7F\u00A0\",\"colour\":\"#0000FF\"}]}"},
        FormatCase{"jsonFixedBackground",
                   OutputFormat::Json,
                   {u"A"},
                   {.background = kFixedBackground, .caption = u"112233"},
                   u"{\"switches\":{\"bold\":false,\"italic\":false,\"underline\":false,"
                   u"\"strike\":false,\"size\":null,\"background\":{\"mode\":\"fixed\","
                   u"\"colour\":\"#112233\"},\"link\":null},"
                   u"\"stops\":[{\"colour\":\"#FF0000\",\"position\":0},"
                   u"{\"colour\":\"#0000FF\",\"position\":100}],\"space\":\"rgb\","
                   u"\"characters\":[{\"text\":\"A\",\"colour\":\"#FF0000\","
                   u"\"background\":\"#112233\"}]}"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// The stops as the refresh resolved them, and the space with its hue
// direction where it has one.
TEST(FormatWriter, JsonCarriesEveryStopAndTheSpace) {
    // The hue direction is set to Longer for both rows, but the Oklab text has no hue key: a
    // direction means something just for a space with a hue angle, and the writer has to leave it
    // out elsewhere.
    const struct {
        MixSpace space;
        const char16_t* spaceText;
    } cases[] = {
        {MixSpace::Oklch, u"\"space\":\"oklch\",\"hue\":\"longer\""},
        {MixSpace::Oklab, u"\"space\":\"oklab\""},
    };
    for (const auto& c : cases) {
        // Positions are in hundredths of a percent, so 1250 is written as 12.5. White and black
        // have none and are spread evenly between 12.5 and the end at 100: the gap of 87.5 in
        // three parts is 29.166667, which gives 41.666667 and 70.833333.
        const ColourStops stops{{255, 0, 0},
                                {0, 0, 255},
                                {{{{0, 255, 0}, 1250}, {{255, 255, 255}, {}}, {{0, 0, 0}, {}}},
                                 c.space,
                                 HueDirection::Longer}};
        const std::u16string out = Write({.format = OutputFormat::Json}, {u"A"}, {},
                                         [&](GeneratorState& state) { SetStops(state, stops); });
        // Searches from the stops to the closing brace, so the switches in front are not compared
        // here. The single character takes the start colour, whatever stops lie in between.
        EXPECT_NE(out.find(std::u16string(u"\"stops\":[{\"colour\":\"#FF0000\",\"position\":0},"
                                          u"{\"colour\":\"#00FF00\",\"position\":12.5},"
                                          u"{\"colour\":\"#FFFFFF\",\"position\":41.666667},"
                                          u"{\"colour\":\"#000000\",\"position\":70.833333},"
                                          u"{\"colour\":\"#0000FF\",\"position\":100}],") +
                           c.spaceText +
                           u",\"characters\":[{\"text\":\"A\",\"colour\":\"#FF0000\"}]}"),
                  std::u16string::npos)
            << MixSpaceName(c.space);
    }
}

// Bold and a link are switched on so that wrappers would show up if a format wrote them around
// nothing. JSON differs because its object describes the settings too, and so stays complete with
// an empty character list.
TEST(FormatWriter, NoTextNoTagsInEveryFormatButJson) {
    for (const FormatTraits& traits : kFormats) {
        SCOPED_TRACE(std::string(traits.name));
        const std::u16string output =
            Write({.format = traits.format}, {}, {.bold = true, .link = u"top.html"});
        if (traits.format == OutputFormat::Json) {
            EXPECT_NE(output.find(u"\"characters\":[]"), std::u16string::npos);
        } else {
            EXPECT_TRUE(output.empty());
        }
    }
}

// The window keeps a switch that the chosen format cannot say (the control is
// only disabled), so the writer itself must leave it out: the output is the
// same as with the switch off, whatever else is on.
TEST(FormatWriter, ASwitchTheFormatLacksWritesNothing) {
    // The baseline for the comparison. Each row below must repeat exactly these switches and add
    // one, or a difference could come from something other than the switch under test.
    const CaseSwitches others{.bold = true, .strike = true};
    struct Lack {
        const char* what;
        // Points to the bool in FormatTraits that says whether a format can express the switch.
        // Both background rows use the same one, so a format has both modes or neither.
        bool FormatTraits::*trait;
        CaseSwitches on;
    };
    const Lack lacks[] = {
        {"size", &FormatTraits::size, {.bold = true, .strike = true, .size = u"5"}},
        {"fixed background",
         &FormatTraits::background,
         {.bold = true, .strike = true, .background = kFixedBackground, .caption = u"12AB34"}},
        {"inverse background",
         &FormatTraits::background,
         {.bold = true, .strike = true, .background = kInverseBackground}},
        {"link", &FormatTraits::link, {.bold = true, .strike = true, .link = u"top.html"}},
    };
    // Counts the pairs where the format lacks the switch, as the equality check runs for those
    // alone.
    int lacking = 0;
    for (const FormatTraits& traits : kFormats) {
        for (const Lack& lack : lacks) {
            SCOPED_TRACE(std::string(traits.name) + ", " + lack.what);
            const std::u16string with = Write({.format = traits.format}, kAbc, lack.on);
            const std::u16string without = Write({.format = traits.format}, kAbc, others);
            if (traits.*lack.trait) {
                // Guards the traits table from the other side: a format that claims a switch but
                // writes nothing for it fails here.
                EXPECT_NE(with, without); // the switch shows where the format has it
            } else {
                ++lacking;
                EXPECT_EQ(with, without);
            }
        }
    }
    EXPECT_GT(lacking, 0); // some format lacks some switch, or this proves nothing
}

// In the BBCode case the four positions are thirds apart, so the two spaces use up the steps
// AA0055 and 5500AA unseen and B is still pure blue. In Minecraft a colour code clears the
// formatting before it, which is why &l&n comes once for the leading space and again after the
// colour.
TEST(FormatWriter, BareSpacesKeepTheirStepButNoColour) {
    // "A B": the space is position 2 of 3, so B still takes the end colour.
    EXPECT_EQ(Write({.format = OutputFormat::Span, .bareSpaces = true}, {u"A", u" ", u"B"}, {}),
              u"<span style=\"color:#FF0000\">A</span> <span style=\"color:#0000FF\">B</span>");
    // Ideographic spaces in a row are one bare run; decorations wrap them too.
    EXPECT_EQ(Write({.format = OutputFormat::BBCode, .bareSpaces = true},
                    {u"A", u"\u3000", u"\u3000", u"B"}, {.bold = true}),
              u"[b][color=#FF0000]A[/color]\u3000\u3000[color=#0000FF]B[/color][/b]");
    // Spaces in front of the first colour code need the formatting codes too.
    EXPECT_EQ(Write({.format = OutputFormat::Minecraft, .bareSpaces = true}, {u" ", u"A"},
                    {.bold = true, .underline = true}),
              u"&l&n &#0000FF&l&nA");
    // With no formatting switched on there is nothing to put before the leading space, so it comes
    // out alone.
    EXPECT_EQ(Write({.format = OutputFormat::Minecraft, .bareSpaces = true}, {u" ", u"A"}, {}),
              u" &#0000FFA");
}

// Merging goes by the colour each position ends up with, not by its character. The cases cover
// formats that close their colour tag and MiniMessage, which does not.
TEST(FormatWriter, MergedNeighboursShareOneTag) {
    // Start-up already begins at red, so a red end makes each position FF0000 and gives the merge
    // neighbours that are alike.
    const auto allRed = [](GeneratorState& state) { SetEnd(state, 255, 0, 0); };
    EXPECT_EQ(Write({.format = OutputFormat::Font, .merge = true}, kAbc, {}, allRed),
              u"<font color=\"#FF0000\">ABC</font>");
    EXPECT_EQ(Write({.format = OutputFormat::MiniMessage, .merge = true}, kAbc, {}, allRed),
              u"<#FF0000>ABC");
    // Red to blue: no two neighbours alike, nothing merges.
    EXPECT_EQ(Write({.format = OutputFormat::Ansi, .merge = true}, {u"A", u"B"}, {}),
              ESC u"[38;2;255;0;0mA" ESC u"[38;2;0;0;255mB" ESC u"[0m");
    // A bare space ends a merged run; the font markup's wrappers stay around all.
    EXPECT_EQ(Write({.format = OutputFormat::Font, .bareSpaces = true, .merge = true},
                    {u"A", u"A", u" ", u"B"}, {.underline = true}, allRed),
              u"<u><font color=\"#FF0000\">AA</font> <font color=\"#FF0000\">B</font></u>");
    // The inverse background follows from the text colour, so equal text colours mean equal
    // backgrounds and the two positions can share a tag.
    EXPECT_EQ(Write({.format = OutputFormat::Font, .merge = true}, {u"A", u"B"},
                    {.background = kInverseBackground}, allRed),
              u"<font color=\"#FF0000\" style=\"background:#00FFFF\">AB</font>");
}

// The shortened font writer is a second writer of the same tags: where there
// is nothing to shorten it must give today's bytes, for any switches.
TEST(FormatWriter, ShortenedFontWithNothingToShortenIsTodaysMarkup) {
    // The fixed seed gives the same 300 rounds on every run with the same standard library, so the
    // round number in a failure message can be found again.
    std::mt19937 random(20270103);
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> letter(0, 5);
    // No entry is a space, so bareSpaces has nothing to leave bare. The others are a surrogate
    // pair, a letter with a combining mark and two characters that are special in HTML. A space
    // added here would break the equality below.
    const std::u16string letters[] = {u"A", u"字", u"😀", u"か\u3099", u"<", u"&"};
    for (int round = 0; round < 300; ++round) {
        std::vector<std::u16string> positions;
        // The length is drawn once, before the loop, and may be 0, so empty text is among the
        // inputs.
        for (int i = length(random); i > 0; --i) {
            positions.push_back(letters[letter(random)]);
        }
        // Members of a braced initializer are evaluated from left to right, so the draws come in a
        // fixed order. Adding or moving one changes all the rounds that follow.
        CaseSwitches setup{.bold = coin(random) == 1,
                           .italic = coin(random) == 1,
                           .underline = coin(random) == 1,
                           .strike = coin(random) == 1,
                           .size = coin(random) == 1 ? u"4" : u"",
                           .background = letter(random) % 3,
                           .caption = coin(random) == 1 ? u"背景色" : u"12AB34",
                           .link = coin(random) == 1 ? u"x.html" : u""};
        SCOPED_TRACE(::testing::Message() << "round " << round);
        // The two calls differ in bareSpaces alone. The ASSERT ends the test at the first round
        // that differs.
        const std::u16string today = Write({}, positions, setup);
        ASSERT_EQ(Write({.bareSpaces = true}, positions, setup), today);
    }
}

// Size "8" lies outside the range 1 to 7 and has to give an empty string. The palette rows are
// hand-picked spots: both ends of the cube and of the grey ramp, a tie, and colours where ramp and
// cube compete.
TEST(FormatWriter, CssSizesAndTheAnsiPalette) {
    EXPECT_EQ(CssFontSize(u"1"), u"x-small");
    EXPECT_EQ(CssFontSize(u"3"), u"medium");
    EXPECT_EQ(CssFontSize(u"7"), u"xxx-large");
    EXPECT_EQ(CssFontSize(u"8"), u"");
    struct Nearest {
        int red, green, blue, entry;
    };
    // For 48,0,0 the squared distance to black is 2304, to the cube's 95,0,0 it is 2209, and to
    // grey 18 it is 900 + 324 + 324 = 1548, so entry 233 wins. For 4,4,4 both black and grey 8 are
    // 48 away.
    for (const Nearest& n :
         {Nearest{0, 0, 0, 16}, Nearest{255, 255, 255, 231}, Nearest{8, 8, 8, 232},
          Nearest{238, 238, 238, 255}, Nearest{128, 0, 128, 90},
          // a dark red is nearer the first grey than black
          Nearest{48, 0, 0, 233},
          // as near black (16) as the first grey (232): the lower
          Nearest{4, 4, 4, 16}, Nearest{128, 128, 128, 244}}) {
        EXPECT_EQ(NearestAnsi256(n.red, n.green, n.blue), n.entry)
            << n.red << "," << n.green << "," << n.blue;
    }
}

// The palette entry by its definition: every entry 16..255 tried, the lower
// one kept on a tie. The writer finds it faster; it must find the same.
int NearestByTryingEveryEntry(int red, int green, int blue) {
    // The six component values of the 6 by 6 by 6 colour cube. The first gap is 95 and the others
    // are 40, so a level cannot be found by one even division.
    constexpr int levels[] = {0, 95, 135, 175, 215, 255};
    int best = 0;
    int bestDistance = 0;
    // Starts at 16 because entries 0 to 15 have no fixed colours: terminals let the user's theme
    // set them.
    for (int entry = 16; entry <= 255; ++entry) {
        // Cube entries count as 36 × red + 6 × green + blue. Entry 90 gives 74, which splits into
        // levels 2, 0 and 2, or 135,0,135.
        const int cube = entry - 16;
        // Entries from 232 on are greys from 8 to 238 in steps of 10. The test on entry also keeps
        // the index in range, since 216 / 36 would be 6, one past the last level.
        const int r = entry <= 231 ? levels[cube / 36] : 8 + 10 * (entry - 232);
        const int g = entry <= 231 ? levels[cube / 6 % 6] : r;
        const int b = entry <= 231 ? levels[cube % 6] : r;
        // Squared distance orders the entries just as the true distance does, without a root. Its
        // largest value, 3 × 255 × 255 = 195075, fits an int easily.
        const int d = (r - red) * (r - red) + (g - green) * (g - green) + (b - blue) * (b - blue);
        // The first entry is taken unconditionally, because no distance is below the initial 0.
        // The strict comparison afterwards keeps the lower entry on a tie.
        if (entry == 16 || d < bestDistance) {
            best = entry;
            bestDistance = d;
        }
    }
    return best;
}

TEST(FormatWriter, TheNearestPaletteEntryIsTheNearestOfAll) {
    // A grid through every midpoint between the cube's levels (115, 155 …),
    // where ties fall, and every grey and near-grey, where the ramp and the
    // cube meet.
    for (int r = 0; r <= 255; r += 5) {
        for (int g = 0; g <= 255; g += 5) {
            for (int b = 0; b <= 255; b += 5) {
                // ASSERT stops at the first mismatch; otherwise one mistake in the search could
                // print thousands of the 140608 grid points.
                ASSERT_EQ(NearestAnsi256(r, g, b), NearestByTryingEveryEntry(r, g, b))
                    << r << "," << g << "," << b;
            }
        }
    }
    for (int v = 0; v <= 255; ++v) {
        // For each v this tries the grey itself, one with blue a step up and one with green two
        // steps down. The min and max keep the components within 0 to 255 at both ends.
        for (const auto& [r, g, b] : {std::array{v, v, v}, std::array{v, v, std::min(255, v + 1)},
                                      std::array{v, std::max(0, v - 2), v}}) {
            ASSERT_EQ(NearestAnsi256(r, g, b), NearestByTryingEveryEntry(r, g, b))
                << r << "," << g << "," << b;
        }
    }
}

} // namespace
} // namespace honomitsu
