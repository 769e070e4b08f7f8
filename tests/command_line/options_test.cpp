// The command line's options: what each form asks for, and the message of
// every usage error.
#include "command_line/options.h"
#include "generator/link_limit.h"
#include "generator/palettes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace honomitsu::command_line {
namespace {

// Feeds argument lists, without the program's name, to ParseArguments, StopsOfOptions and
// WantsCommandLine, and compares what comes back. A parse answers with either options or an error
// text, so the tests look at `parsed.options` first and go on to its fields only when it holds a
// value. The usage errors are rows of one table run through a single parameterized test, where a
// row is a name, the arguments and the whole message expected. The tests after it cover accepted
// input: fields, colour stops, formats, defaults, the link's bound, and the choice between window
// and command line. No state passes from one test to another, so they can run in any order.
struct UsageErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UsageErrorCase. Without it a failing row would be printed as the raw bytes of the struct instead
// of its name.
void PrintTo(const UsageErrorCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds nothing to the base class, as a row needs no set-up; TEST_P and the instantiation only need
// a class to hang the parameter on.
class UsageErrorTest : public ::testing::TestWithParam<UsageErrorCase> {};

// Compares the message whole, not by a part of it, so any change of wording has to be made in the
// table too. Both checks are EXPECTs: a row that is wrongly accepted still shows what the error
// text held.
TEST_P(UsageErrorTest, NamesTheBadThing) {
    const UsageErrorCase& c = GetParam();
    const ParsedArguments parsed = ParseArguments(c.arguments);
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_EQ(parsed.error, c.message);
}

// The lambda at the end turns a row's name into the test's name, as in
// Arguments/UsageErrorTest.NamesTheBadThing/sizeZero, so names must be unique and made of
// characters GoogleTest allows there: no spaces or dashes. In the messages a value that is empty
// or has a space at either end stands in quotes, while control characters and stray bytes appear
// as \xNN. One literal is split after \x9B because a hex escape takes in all hex digits that
// follow, and "31m" begins with two.
INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageErrorTest,
    ::testing::Values(
        UsageErrorCase{"unknownLong",
                       {"--print", "--blink", "A"},
                       "--blink: unknown option (see honomitsu --help)"},
        UsageErrorCase{
            "unknownShort", {"--print", "-bx", "A"}, "-x: unknown option (see honomitsu --help)"},
        // A long option is its whole name: a new option must never make an
        // old abbreviation ambiguous.
        UsageErrorCase{"abbreviation",
                       {"--print", "--bo", "A"},
                       "--bo: unknown option (see honomitsu --help)"},
        UsageErrorCase{
            "abbreviatedCommand", {"--pri", "A"}, "--pri: unknown option (see honomitsu --help)"},
        UsageErrorCase{"sizeTooBig", {"--print", "--size", "8"}, "--size: 8 is not in 1..7"},
        UsageErrorCase{"windowOptionWithPrint",
                       {"-platform", "offscreen", "--print", "A"},
                       "-platform: a window option; not with --print or --document"},
        UsageErrorCase{"windowTitleForTheDocumentsTitle",
                       {"--document", "-title", "T", "A"},
                       "-title: a window option; not with --print or --document"},
        UsageErrorCase{"windowOptionWithTwoDashes",
                       {"--document", "--style=fusion"},
                       "--style=fusion: a window option; not with --print or --document"},
        UsageErrorCase{"sizeZero", {"--print", "--size=0"}, "--size: 0 is not in 1..7"},
        UsageErrorCase{
            "sizeNotANumber", {"--print", "--size", "big"}, "--size: big is not in 1..7"},
        UsageErrorCase{"sizeEmpty", {"--print", "--size="}, "--size: \"\" is not in 1..7"},
        UsageErrorCase{"colourShort",
                       {"--print", "--from", "FFF"},
                       "--from: FFF is not a colour of six hex digits (RRGGBB)"},
        UsageErrorCase{"colourNotHex",
                       {"--print", "--to", "#GG0000"},
                       "--to: #GG0000 is not a colour of six hex digits (RRGGBB)"},
        UsageErrorCase{"colourTooLong",
                       {"--print", "--background", "FF00001"},
                       "--background: FF00001 is not a colour of six hex digits (RRGGBB)"},
        UsageErrorCase{"colourTwoHashes",
                       {"--print", "--from", "##FF0000"},
                       "--from: ##FF0000 is not a colour of six hex digits (RRGGBB)"},
        UsageErrorCase{"controlCharactersShown",
                       {"--print", "--from", "FF\n00\x1B"},
                       "--from: FF\\x0A00\\x1B is not a colour of six hex digits (RRGGBB)"},
        UsageErrorCase{"c1ControlAndStrayBytesShown",
                       {"--print", "--from",
                        "\xC2\x9B"
                        "31m\x9B\xFF\xE3\x81"},
                       "--from: \\xC2\\x9B31m\\x9B\\xFF\\xE3\\x81 is not a colour of six hex "
                       "digits (RRGGBB)"},
        UsageErrorCase{"textAroundC1Kept",
                       {"--print", "--to", "\xC2\xA0ホ\xF0\x9F\x98\x80\xC2\x85"},
                       "--to: \xC2\xA0ホ\xF0\x9F\x98\x80\\xC2\\x85 is not a colour of six hex "
                       "digits (RRGGBB)"},
        UsageErrorCase{
            "spaceInFrontQuoted", {"--print", "--size", " 3"}, "--size: \" 3\" is not in 1..7"},
        UsageErrorCase{
            "spaceBehindQuoted", {"--print", "--size=3 "}, "--size: \"3 \" is not in 1..7"},
        UsageErrorCase{"spaceInsideNotQuoted",
                       {"--print", "--from", "FF 000"},
                       "--from: FF 000 is not a colour of six hex digits (RRGGBB)"},
        UsageErrorCase{"unknownOptionWithLineBreak",
                       {"--x\ny"},
                       "--x\\x0Ay: unknown option (see honomitsu --help)"},
        UsageErrorCase{"missingValue", {"--print", "--link"}, "--link: needs a value"},
        // The link is in every line of markup, the title in a document of CR LF lines.
        UsageErrorCase{
            "linkWithLf", {"--print", "--link", "top.html\n", "A"}, "--link: has a line break"},
        UsageErrorCase{"linkWithCr", {"--print", "--link=a\rb"}, "--link: has a line break"},
        UsageErrorCase{"linkWithFormFeed", {"--print", "--link=a\fb"}, "--link: has a line break"},
        UsageErrorCase{
            "linkWithNel", {"--print", "--link", "a\xC2\x85"}, "--link: has a line break"},
        UsageErrorCase{"linkWithLineSeparator",
                       {"--print", "--link", "\xE2\x80\xA8top"},
                       "--link: has a line break"},
        UsageErrorCase{"titleWithParagraphSeparator",
                       {"--document", "--title", "a\xE2\x80\xA9"},
                       "--title: has a line break"},
        UsageErrorCase{
            "titleWithLf", {"--document", "--title", "a\nb"}, "--title: has a line break"},
        UsageErrorCase{"titleWithCr", {"--document", "--title=a\r"}, "--title: has a line break"},
        UsageErrorCase{
            "linkNotUtf8", {"--print", "--link", "\xFF", "A"}, "--link: not valid UTF-8"},
        UsageErrorCase{
            "titleNotUtf8", {"--document", "--title", "\xE3\x81", "A"}, "--title: not valid UTF-8"},
        UsageErrorCase{"missingOutputFile", {"--document", "-o"}, "-o: needs a value"},
        UsageErrorCase{"emptyOutputFile", {"--document", "--output="}, "-o: needs a file name"},
        UsageErrorCase{"backgroundAndInverse",
                       {"--print", "--inverse", "--background", "000000"},
                       "--background and --inverse cannot be used together"},
        UsageErrorCase{"printAndDocument",
                       {"--print", "--document"},
                       "--print and --document cannot be used together"},
        UsageErrorCase{
            "titleWithPrint", {"--print", "--title", "T"}, "--title: only with --document"},
        UsageErrorCase{"outputWithPrint",
                       {"--print", "-o", "x.html"},
                       "-o: only with --document; --print writes to standard output"},
        UsageErrorCase{
            "twoDocumentTexts", {"--document", "A", "B"}, "--document: takes one text, not 2"},
        UsageErrorCase{"switchWithValue", {"--print", "--bold=yes"}, "--bold: takes no value"},
        UsageErrorCase{"unknownFormat",
                       {"--print", "--format", "html", "A"},
                       "--format: html is not a format (font, span, bbcode, minimessage, "
                       "minecraft, ansi, ansi256, json)"},
        // Names are matched exactly, as the option names are.
        UsageErrorCase{"formatInAnotherCase",
                       {"--print", "--format=BBCode"},
                       "--format: BBCode is not a format (font, span, bbcode, minimessage, "
                       "minecraft, ansi, ansi256, json)"},
        UsageErrorCase{"formatEmpty",
                       {"--print", "--format="},
                       "--format: \"\" is not a format (font, span, bbcode, minimessage, "
                       "minecraft, ansi, ansi256, json)"},
        UsageErrorCase{"formatMissing", {"--print", "--format"}, "--format: needs a value"},
        UsageErrorCase{"documentInBBCode",
                       {"--document", "--format", "bbcode"},
                       "--document: the bbcode format is not HTML; --document writes font or span"},
        UsageErrorCase{"documentInJson",
                       {"--format=json", "--document", "A"},
                       "--document: the json format is not HTML; --document writes font or span"},
        UsageErrorCase{
            "bareSpacesWithValue", {"--print", "--bare-spaces=1"}, "--bare-spaces: takes no value"},
        UsageErrorCase{"viaPositionAbove100",
                       {"--print", "--via", "00FF00@100.5"},
                       "--via: 00FF00@100.5 is not RRGGBB or RRGGBB@P (P a percentage 0..100, at "
                       "most two decimals)"},
        UsageErrorCase{"viaThreeDecimals",
                       {"--print", "--via=00FF00@12.345"},
                       "--via: 00FF00@12.345 is not RRGGBB or RRGGBB@P (P a percentage 0..100, at "
                       "most two decimals)"},
        UsageErrorCase{"viaNegative",
                       {"--print", "--via", "00FF00@-1"},
                       "--via: 00FF00@-1 is not RRGGBB or RRGGBB@P (P a percentage 0..100, at "
                       "most two decimals)"},
        UsageErrorCase{"viaEmptyPosition",
                       {"--print", "--via", "00FF00@"},
                       "--via: 00FF00@ is not RRGGBB or RRGGBB@P (P a percentage 0..100, at "
                       "most two decimals)"},
        UsageErrorCase{"viaBadColour",
                       {"--print", "--via", "00FF0@50"},
                       "--via: 00FF0@50 is not RRGGBB or RRGGBB@P (P a percentage 0..100, at "
                       "most two decimals)"},
        // An unpositioned stop between does not hide the fall.
        UsageErrorCase{
            "viaPositionsGoingDown",
            {"--print", "--via", "00FF00@50", "--via", "FFFFFF", "--via", "#00ffff@49.5"},
            "--via: #00ffff@49.5 lies below a stop before it; positions never go down"},
        UsageErrorCase{"unknownSpace",
                       {"--print", "--mix", "lab"},
                       "--mix: lab is not a colour space (rgb, hsl, hsv, oklab, oklch)"},
        UsageErrorCase{"spaceInAnotherCase",
                       {"--print", "--mix=OKLCH"},
                       "--mix: OKLCH is not a colour space (rgb, hsl, hsv, oklab, oklch)"},
        UsageErrorCase{"unknownHue",
                       {"--print", "--mix", "hsl", "--hue", "up"},
                       "--hue: up is not shorter or longer"},
        UsageErrorCase{"hueInRgb",
                       {"--print", "--hue", "longer"},
                       "--hue: the rgb space has no hue (hsl, hsv and oklch have)"},
        UsageErrorCase{"hueInOklab",
                       {"--print", "--mix", "oklab", "--hue", "shorter"},
                       "--hue: the oklab space has no hue (hsl, hsv and oklch have)"},
        UsageErrorCase{"hueWithAPaletteWithoutHue",
                       {"--print", "--palette", "sea", "--hue", "longer"},
                       "--hue: the sea palette mixes in oklab, which has no hue (hsl, hsv and "
                       "oklch have)"},
        UsageErrorCase{"unknownPalette",
                       {"--print", "--palette", "sunrise"},
                       "--palette: sunrise is not a palette (rainbow, sunset, sea, cherry-blossom, "
                       "fresh-green, fire, gold, pastel, neon, aurora)"},
        UsageErrorCase{"paletteWithFrom",
                       {"--print", "--from", "FF0000", "--palette", "sea"},
                       "--palette: not with --from; the palette has its own stops and space"},
        UsageErrorCase{"paletteWithVia",
                       {"--print", "--palette", "sea", "--via", "FFFFFF"},
                       "--palette: not with --via; the palette has its own stops and space"},
        UsageErrorCase{"paletteWithTo",
                       {"--print", "--palette", "sea", "--to", "0000FF"},
                       "--palette: not with --to; the palette has its own stops and space"},
        UsageErrorCase{"paletteWithMix",
                       {"--print", "--mix", "rgb", "--palette", "sea"},
                       "--palette: not with --mix; the palette has its own stops and space"},
        UsageErrorCase{
            "listPalettesWithText", {"--list-palettes", "A"}, "A: --list-palettes takes no text"},
        UsageErrorCase{"listPalettesWithPrint",
                       {"--print", "--list-palettes"},
                       "--print and --list-palettes cannot be used together"},
        UsageErrorCase{"swapWithValue", {"--print", "--swap=1"}, "--swap: takes no value"},
        UsageErrorCase{"noCommand", {"-b"}, "give --print or --document (see honomitsu --help)"},
        UsageErrorCase{"textWithoutCommand",
                       {"ABC"},
                       "ABC: not an option; give --print or --document before the text (see "
                       "honomitsu --help)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Mixes the ways of writing an option in one call: grouped letters (-bi), a value as the next
// argument (--size 7) and a value joined with "=" (--to=a0B0c0). The command stands behind the
// options, which shows that it need not come first.
TEST(Options, EachSwitchAndValueReachesItsField) {
    // Positions matter here, since one is checked below: adding or removing an argument in front
    // of "X" changes its expected number.
    const ParsedArguments parsed = ParseArguments(
        {"-bi", "--underline", "-s", "--from", "#00ff80", "--to=a0B0c0", "--size", "7",
         "--background", "FFCC00", "--link=top.html", "--print", "X", "-", "--", "-b"});
    // An ASSERT, not an EXPECT, because the next line dereferences the optional; the parser's
    // message is printed as the reason.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const Options& o = *parsed.options;
    EXPECT_EQ(o.command, Command::Print);
    EXPECT_TRUE(o.bold && o.italic && o.underline && o.strike);
    // As ints in a vector the three channels are compared at once and printed as numbers on
    // failure. The value was given as #00ff80, so the leading hash is dropped and 80 in hex gives
    // 128.
    EXPECT_EQ(std::vector<int>({o.from.red, o.from.green, o.from.blue}),
              std::vector<int>({0, 255, 128}));
    // Upper and lower case hex digits are mixed in a0B0c0 on purpose: A0, B0 and C0 are 160, 176
    // and 192.
    EXPECT_EQ(std::vector<int>({o.to.red, o.to.green, o.to.blue}),
              std::vector<int>({160, 176, 192}));
    EXPECT_EQ(o.size, 7);
    ASSERT_TRUE(o.background);
    // With FFCC00 the outer channels differ, so red and blue taken in the wrong order would show.
    EXPECT_EQ(o.background->red, 255);
    EXPECT_EQ(o.background->blue, 0);
    EXPECT_FALSE(o.inverse);
    EXPECT_EQ(o.link, "top.html");
    // After "--" a text may begin with a dash; "-" stays standard input.
    ASSERT_EQ(o.texts.size(), 3U);
    EXPECT_EQ(o.texts[0].bytes, "X");
    // Counted from 1 over the whole argument list, not over the texts alone: -bi is 1, --from and
    // its value are 4 and 5, --print is 12, and so X is 13.
    EXPECT_EQ(o.texts[0].argumentNumber, 13);
    // This dash stands in front of "--" in the arguments, where a lone dash is already a text and
    // not an option without a letter.
    EXPECT_TRUE(o.texts[1].isStdin());
    // Bold is already on from -bi, so the switch could not tell how this last -b was read; only
    // its place among the texts does.
    EXPECT_EQ(o.texts[2].bytes, "-b");
    EXPECT_FALSE(o.texts[2].isStdin());
}

// The stops the options stand for, as the markup takes them.
TEST(Options, StopOptionsMakeTheStops) {
    // Positions are held in hundredths of a percent, which fits the two decimals --via accepts: 25
    // becomes 2500 and 100 becomes 10000.
    const MiddleStop green{{0, 255, 0}, 2500};
    // A stop given without "@" keeps an empty position; the parser does not work one out for it.
    const MiddleStop white{{255, 255, 255}, std::nullopt};
    // The result of FindPalette is dereferenced at once, so the name has to be one that it knows.
    const ColourStops sea = FindPalette("sea")->stops;
    // The arguments leave out the command, which the loop adds. In the swap case the ends change
    // places, the middle stops are reversed, and a position p becomes 10000 - p: green at 2500
    // ends up last at 7500, while white, having no position, stays without one.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        ColourStops stops;
    } cases[] = {
        {"none: red to blue in RGB", {}, ColourStops{}},
        {"via in order, with and without positions",
         {"--from", "000000", "--via", "00FF00@25", "--via=FFFFFF", "--to", "111111", "--mix",
          "oklch", "--hue", "longer"},
         {{0, 0, 0}, {17, 17, 17}, {{green, white}, MixSpace::Oklch, HueDirection::Longer}}},
        {"equal positions and the ends",
         {"--via", "00FF00@0", "--via", "00FF00@0.00", "--via", "00FF00@100"},
         {{255, 0, 0},
          {0, 0, 255},
          {{{{0, 255, 0}, 0}, {{0, 255, 0}, 0}, {{0, 255, 0}, 10000}}, MixSpace::Rgb}}},
        {"swap mirrors the positions",
         {"--via", "00FF00@25", "--via", "FFFFFF", "--swap", "--mix", "hsl"},
         {{0, 0, 255}, {255, 0, 0}, {{white, {{0, 255, 0}, 7500}}, MixSpace::Hsl}}},
        {"a palette", {"--palette", "sea"}, sea},
        {"a palette swapped", {"--palette=sea", "--swap"}, Swapped(sea)},
        {"a palette with its hue the longer way",
         {"--palette", "neon", "--hue", "longer"},
         [] {
             // Works on a copy, so the palette itself keeps its own hue direction for the other
             // cases.
             ColourStops neon = FindPalette("neon")->stops;
             // Only the direction is replaced; the stops and the mixing space stay the palette's.
             // This is allowed for neon but refused for sea, whose space, oklab, has no hue.
             neon.mix.hue = HueDirection::Longer;
             return neon;
         }()},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // Without a command the parse would end in a usage error before there were any stops to
        // compare.
        arguments.emplace_back("--print");
        const ParsedArguments parsed = ParseArguments(arguments);
        ASSERT_TRUE(parsed.options) << c.name << ": " << parsed.error;
        // The options keep what was typed; StopsOfOptions is what applies the palette, the swap
        // and the hue. The case's name is added because a failure inside the loop would not tell
        // which case it was.
        EXPECT_EQ(StopsOfOptions(*parsed.options), c.stops) << c.name;
    }
}

TEST(Options, FormatAndShorteningReachTheirFields) {
    const ParsedArguments parsed =
        ParseArguments({"--format", "span", "--merge", "--print", "--bare-spaces", "A"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    // The span format is used because it accepts both shortening switches; with json the same
    // arguments would be a usage error.
    EXPECT_EQ(parsed.options->output.format, OutputFormat::Span);
    EXPECT_TRUE(parsed.options->output.bareSpaces);
    EXPECT_TRUE(parsed.options->output.merge);
    // The last --format given is the one taken, as for every value.
    const ParsedArguments twice = ParseArguments({"--print", "--format=json", "--format=ansi256"});
    ASSERT_TRUE(twice.options) << twice.error;
    EXPECT_EQ(twice.options->output.format, OutputFormat::Ansi256);
    // With --document only the two HTML formats are taken, font and span, so this is the one
    // besides the default that can show the format getting through.
    const ParsedArguments document = ParseArguments({"--document", "--format", "span", "A"});
    ASSERT_TRUE(document.options) << document.error;
    EXPECT_EQ(document.options->output.format, OutputFormat::Span);
}

// Each switch against each format: refused with a message naming both where
// the format has no way to say it, taken everywhere else. The refusals are
// written out per format, apart from the formats' table, so that a wrong
// entry there shows here.
TEST(Options, ASwitchTheFormatCannotSayIsAUsageError) {
    // One option to try against each format, with arguments that are valid in themselves, so that
    // a refusal can only come from the format.
    struct Switch {
        // Ties the switch to the lists of refusals below. A key spelled differently there would
        // match nothing, and the switch would be expected to be accepted.
        const char* key;
        std::vector<std::string> arguments;
        std::string message; // %s stands for the format's name
    };
    const Switch switches[] = {
        {"size", {"--size", "3"}, "--size: the %s format has no size"},
        {"background", {"--background", "112233"}, "--background: the %s format has no background"},
        {"inverse", {"--inverse"}, "--inverse: the %s format has no background"},
        {"link", {"--link", "top.html"}, "--link: the %s format has no link"},
        {"bare", {"--bare-spaces"}, "--bare-spaces: the %s format cannot be shortened"},
        {"merge", {"--merge"}, "--merge: the %s format cannot be shortened"},
    };
    // An empty list means that the format takes all six switches. Of the 48 pairs of format and
    // switch, 13 are refusals and the other 35 must parse. A new format needs a row here to be
    // tried at all.
    const std::vector<std::pair<std::string, std::vector<std::string>>> refusals = {
        {"font", {}},
        {"span", {}},
        {"bbcode", {"background", "inverse"}},
        {"minimessage", {"size", "background", "inverse"}},
        {"minecraft", {"size", "background", "inverse", "link"}},
        {"ansi", {"size"}},
        {"ansi256", {"size"}},
        {"json", {"bare", "merge"}},
    };
    for (const auto& [format, refused] : refusals) {
        for (const Switch& s : switches) {
            // Built anew for each pair, so that no switch is left over from the round before.
            std::vector<std::string> arguments = {"--print", "--format", format};
            arguments.insert(arguments.end(), s.arguments.begin(), s.arguments.end());
            arguments.emplace_back("A");
            const ParsedArguments parsed = ParseArguments(arguments);
            // Lasts to the end of this round and puts the format and the switch in front of any
            // failure below, as the checks are the same for all pairs.
            SCOPED_TRACE(format + " " + s.arguments.front());
            // The list holds std::string, so the key is compared by its characters and not by its
            // address.
            if (std::find(refused.begin(), refused.end(), s.key) != refused.end()) {
                // A copy, because the same switch is needed with its placeholder for the next
                // format.
                std::string message = s.message;
                // Replaces the two characters of the placeholder: for ansi, "the %s format has no
                // size" becomes "the ansi format has no size". A message without the placeholder
                // would make replace throw, as find would return npos.
                message.replace(message.find("%s"), 2, format);
                EXPECT_FALSE(parsed.options);
                EXPECT_EQ(parsed.error, message);
            } else {
                EXPECT_TRUE(parsed.options) << parsed.error;
            }
        }
    }
}

// Gives only what the checks on path and title need, and leaves the rest to the defaults. It also
// shows a value joined straight to its letter, -oout.html.
TEST(Options, DefaultsAreTheWindowsStartUp) {
    const ParsedArguments parsed = ParseArguments({"--document", "-oout.html", "--title", ""});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const Options& o = *parsed.options;
    EXPECT_EQ(o.command, Command::Document);
    EXPECT_EQ(o.from.red, 255);
    EXPECT_EQ(o.to.blue, 255);
    EXPECT_FALSE(o.bold || o.italic || o.underline || o.strike || o.inverse);
    // These three are empty when not given, rather than holding some default value, so later code
    // can tell "not asked for" from a value.
    EXPECT_FALSE(o.size || o.background || o.link);
    EXPECT_TRUE(o.output.isPlainFont());
    EXPECT_EQ(o.outputPath, "out.html");
    // An empty title is accepted and kept, unlike an empty output name, which is a usage error.
    EXPECT_EQ(o.title, "");
    // A document without a text is no error to the parser; the list is just empty.
    EXPECT_TRUE(o.texts.empty());
}

// The first help or version option settles the answer, and faults behind it are not reported:
// --size 9 is outside 1..7, yet the -v in front of it still gives Version.
TEST(Options, HelpAndVersionAnswerWhateverFollows) {
    for (const auto& [arguments, command] :
         std::vector<std::pair<std::vector<std::string>, Command>>{
             {{"--help"}, Command::Help},
             {{"-h", "--bogus"}, Command::Help},
             {{"--print", "-v", "--size", "9"}, Command::Version},
             {{"--version"}, Command::Version}}) {
        const ParsedArguments parsed = ParseArguments(arguments);
        ASSERT_TRUE(parsed.options) << arguments.front() << ": " << parsed.error;
        EXPECT_EQ(parsed.options->command, command) << arguments.front();
    }
    // A value that happens to read "--help" is the link's address.
    const ParsedArguments link = ParseArguments({"--print", "--link", "--help", "A"});
    ASSERT_TRUE(link.options) << link.error;
    // An option that needs a value takes the next argument whatever it looks like, so --help is
    // used up here and never seen as a command.
    EXPECT_EQ(link.options->command, Command::Print);
    EXPECT_EQ(link.options->link, "--help");
}

// The same bound as the link box's, counted as it counts: in UTF-16 units.
TEST(Options, TheLinkIsBoundAsTheLinkBoxIs) {
    // Each "a" is one byte and one UTF-16 unit, so count is the length in units before the tail is
    // added.
    const auto as = [](std::size_t count, const std::string& tail) {
        return std::string(count, 'a') + tail;
    };
    const std::size_t bound = kMaxLinkUnits;
    // The tails tell the ways of counting apart. With bound - 1 letters and あ the link is exactly
    // bound units but bound + 2 bytes, so counting bytes would refuse it. With bound - 1 letters
    // and the four-byte character it is bound code points but bound + 1 units, so counting code
    // points would accept it.
    const struct {
        std::string link;
        bool accepted;
    } cases[] = {
        {as(bound, ""), true},
        {as(bound + 1, ""), false},
        {as(bound - 1, "あ"), true},                // three bytes, one unit
        {as(bound - 2, "\xF0\x9F\x98\x80"), true},  // four bytes, two units
        {as(bound - 1, "\xF0\x9F\x98\x80"), false}, // one unit too many
    };
    for (const auto& c : cases) {
        const ParsedArguments parsed = ParseArguments({"--print", "--link", c.link, "A"});
        // Prints the size instead of the link, which is about two thousand characters long.
        EXPECT_EQ(parsed.options.has_value(), c.accepted) << c.link.size() << " bytes";
        if (!c.accepted) {
            // The number is written out and not taken from the constant, so a change of the bound
            // has to be made here as well.
            EXPECT_EQ(parsed.error, "--link: longer than 2048 characters");
        }
    }
}

// WantsCommandLine only decides who gets the arguments: false starts the window, true hands them
// to the command line. It does not judge them, so a lone "ABC" is true here although
// ParseArguments then refuses it.
TEST(Options, TheWindowStartsWithoutArgumentsOrWithQtsOwnOptions) {
    EXPECT_FALSE(WantsCommandLine({}));
    EXPECT_FALSE(WantsCommandLine({"-platform", "xcb"}));
    EXPECT_FALSE(WantsCommandLine({"-session", "1234"}));
    // Qt takes its options with two dashes too.
    EXPECT_FALSE(WantsCommandLine({"--platform", "offscreen"}));
    EXPECT_FALSE(WantsCommandLine({"--style", "fusion"}));
    EXPECT_FALSE(WantsCommandLine({"--session", "1234"}));
    EXPECT_FALSE(WantsCommandLine({"-title", "T"}));
    EXPECT_TRUE(WantsCommandLine({"--print"}));
    EXPECT_TRUE(WantsCommandLine({"ABC"}));
    EXPECT_TRUE(WantsCommandLine({"-h"}));
    // With two dashes --title is the document's own option, while -title with one dash is the
    // window's.
    EXPECT_TRUE(WantsCommandLine({"--title", "T", "--document"})) << "the document's title";
    // Two dashes are the most a window option may have; with three it is an unknown option, which
    // the command line has to report.
    EXPECT_TRUE(WantsCommandLine({"---platform", "xcb"}));
}

// The commands are honoured wherever they stand, after Qt's options too;
// a window option's value is its own, not a command.
TEST(Options, ACommandAfterQtsOptionsIsTheCommandLine) {
    // In the -qwindowtitle case --print is the window's title and so no command. In the last case
    // a plain text behind a window option does not call for the command line, though the same text
    // alone does.
    const struct {
        std::vector<std::string> arguments;
        bool commandLine;
    } cases[] = {
        {{"-platform", "offscreen", "--version"}, true},
        {{"-platform", "offscreen", "-v"}, true},
        {{"-style=fusion", "-reverse", "--help"}, true},
        {{"-session", "1234", "--print", "A"}, true},
        {{"--platform", "xcb", "--document=x"}, true},
        {{"-qwindowtitle", "--print"}, false},
        {{"-reverse", "-platform", "xcb", "-sync"}, false},
        {{"-platform", "offscreen", "ABC"}, false},
    };
    for (const auto& c : cases) {
        // The last argument serves as the label, so a case must not have an empty list.
        EXPECT_EQ(WantsCommandLine(c.arguments), c.commandLine) << c.arguments.back();
    }
    // Answered whatever window options come with them.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-platform", "offscreen", "--version"},
          {"-reverse", "-v", "-platform"},
          {"--style", "fusion", "--version", "--print"}}) {
        // The second list ends in -platform without its value, and the third has --print behind
        // --version; neither keeps the version from being the answer.
        const ParsedArguments parsed = ParseArguments(arguments);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->command, Command::Version);
    }
    // The value ":1" has to be skipped together with -display, so that -h is the next option
    // looked at.
    const ParsedArguments help = ParseArguments({"-display", ":1", "-h"});
    ASSERT_TRUE(help.options) << help.error;
    EXPECT_EQ(help.options->command, Command::Help);
}

} // namespace
} // namespace honomitsu::command_line
