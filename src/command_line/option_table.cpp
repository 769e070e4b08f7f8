/*
 * Holds the table behind the command line: one row per option with its help text and, unless the
 * option is a command, a function that checks the typed value and stores it in Options. Such a
 * function returns an empty string on success, else the usage error. makeTable builds the rows,
 * OptionTable keeps them and hands out a view, and the two Find functions search that view by long
 * name or by letter. The setters judge one value at a time; clashes between options are left to
 * the parser, which looks for them after its walk over the arguments.
 */
#include "command_line/option_table.h"

#include "command_line/utf8.h"
#include "generator/hex_colour.h"
#include "generator/link_limit.h"
#include "generator/palettes.h"
#include "generator/start_up_colours.h"

#include <string>
#include <vector>

namespace honomitsu::command_line {

namespace {

// Whether UTF-8 text holds a line end as a reader may take it: LF, CR, the
// vertical tab and form feed, NEL (U+0085) and the line and paragraph
// separators (U+2028, U+2029), as Unicode's mandatory breaks and Python's
// splitlines count them.
bool hasLineBreak(std::string_view text) {
    // The first four are single bytes; the others are whole UTF-8 sequences, C2 85 for U+0085 and
    // E2 80 A8 for U+2028. The text has to be valid UTF-8 already: then a match starts at a real
    // character and not across two.
    return text.find_first_of("\n\r\v\f") != std::string_view::npos ||
           text.find("\xC2\x85") != std::string_view::npos ||
           text.find("\xE2\x80\xA8") != std::string_view::npos ||
           text.find("\xE2\x80\xA9") != std::string_view::npos;
}

std::string notAColour(const std::string& name, const std::string& text) {
    return name + ": " + ShownInMessage(text) + " is not a colour of six hex digits (RRGGBB)";
}

// from starts out with a default colour, so fromGiven is what tells a typed --from, even one equal
// to the default, from none. stopsRefused needs that to refuse --from beside --palette.
std::string setFrom(Options& options, const std::string& name, const std::string& text) {
    const std::optional<Rgb> colour = ParseColour(text);
    if (!colour) {
        return notAColour(name, text);
    }
    options.from = *colour;
    options.fromGiven = true;
    return {};
}

std::string setTo(Options& options, const std::string& name, const std::string& text) {
    const std::optional<Rgb> colour = ParseColour(text);
    if (!colour) {
        return notAColour(name, text);
    }
    options.to = *colour;
    options.toGiven = true;
    return {};
}

// RRGGBB or RRGGBB@P, P a percentage with at most two decimals.
std::string addVia(Options& options, const std::string& name, const std::string& text) {
    const std::size_t at = text.find('@');
    // Without '@', at is npos and substr yields the whole text. "FF8000@25" splits into the colour
    // "FF8000" and the percentage "25".
    const std::optional<Rgb> colour = ParseColour(text.substr(0, at));
    std::optional<int> position;
    if (at != std::string::npos) {
        position = ParsePercent(std::string_view(text).substr(at + 1));
    }
    // An empty position is an error just when an '@' was typed; otherwise it is stored as it is
    // and means that the stop has no place of its own.
    if (!colour || (at != std::string::npos && !position)) {
        return name + ": " + ShownInMessage(text) +
               " is not RRGGBB or RRGGBB@P (P a percentage 0..100, at most two decimals)";
    }
    // via and viaTexts grow together, so one index names the same --via in both; stopsRefused
    // relies on it to quote the stop that goes down.
    options.via.push_back({*colour, position});
    options.viaTexts.push_back(text);
    return {};
}

// The names of a list, for the message that refuses another.
template <typename List, typename Name> std::string namesOf(const List& list, Name name) {
    std::string names;
    for (const auto& entry : list) {
        names += names.empty() ? "" : ", ";
        names += name(entry);
    }
    return names;
}

std::string setMix(Options& options, const std::string& name, const std::string& text) {
    options.mix = FindMixSpace(text);
    if (!options.mix) {
        constexpr MixSpace kSpaces[] = {MixSpace::Rgb, MixSpace::Hsl, MixSpace::Hsv,
                                        MixSpace::Oklab, MixSpace::Oklch};
        return name + ": " + ShownInMessage(text) + " is not a colour space (" +
               namesOf(kSpaces, [](MixSpace space) { return std::string(MixSpaceName(space)); }) +
               ")";
    }
    return {};
}

std::string setHue(Options& options, const std::string& name, const std::string& text) {
    options.hue = FindHueDirection(text);
    return options.hue ? std::string()
                       : name + ": " + ShownInMessage(text) + " is not shorter or longer";
}

std::string setPalette(Options& options, const std::string& name, const std::string& text) {
    if (!FindPalette(text)) {
        return name + ": " + ShownInMessage(text) + " is not a palette (" +
               namesOf(Palettes(), [](const Palette& p) { return std::string(p.name); }) + ")";
    }
    // The name is kept, not the palette; StopsOfOptions looks it up again and counts on the check
    // above.
    options.palette = text;
    return {};
}

std::string setBackground(Options& options, const std::string& name, const std::string& text) {
    options.background = ParseColour(text);
    return options.background ? std::string() : notAColour(name, text);
}

std::string setSize(Options& options, const std::string& name, const std::string& text) {
    // The length is tested first, so text[0] exists and "" and "10" are refused. The digit's
    // distance from '0' is its value: '3' - '0' is 3.
    if (text.size() != 1 || text[0] < '1' || text[0] > '7') {
        return name + ": " + ShownInMessage(text) + " is not in 1..7";
    }
    options.size = text[0] - '0';
    return {};
}

// The link goes into every line of markup, the title into a document of
// CR LF lines: each must stay on its line.
std::string oneLine(const std::string& name, const std::string& text,
                    std::optional<std::string>& into) {
    // Validity comes first because the search for line breaks, and setLink's count of units,
    // expect well-formed UTF-8. into is written after both checks, so a refused text leaves it as
    // it was.
    if (!IsUtf8(text)) {
        return name + ": not valid UTF-8";
    }
    if (hasLineBreak(text)) {
        return name + ": has a line break";
    }
    into = text;
    return {};
}

// The UTF-16 units of well-formed UTF-8, as the link box counts them: two
// for a character beyond U+FFFF, one for any other.
std::size_t utf16Units(std::string_view utf8) {
    std::size_t units = 0;
    for (const char byte : utf8) {
        const auto unit = static_cast<unsigned char>(byte);
        // Bytes of the form 10xxxxxx continue a character and are skipped, so each character
        // counts once, at its first byte. For "a", U+3042 (E3 81 82) and U+1F600 (F0 9F 98 80) the
        // sum is 1 + 1 + 2 = 4.
        if ((unit & 0xC0) != 0x80) {
            units += Utf8SequenceLength(unit) == 4 ? 2 : 1;
        }
    }
    return units;
}

std::string setLink(Options& options, const std::string& name, const std::string& text) {
    std::string refused = oneLine(name, text, options.link);
    if (refused.empty() && utf16Units(text) > static_cast<std::size_t>(kMaxLinkUnits)) {
        // oneLine has already stored the link by now, so one that is too long has to be taken out
        // again.
        options.link.reset();
        refused = name + ": longer than " + std::to_string(kMaxLinkUnits) + " characters";
    }
    return refused;
}

std::string setTitle(Options& options, const std::string& name, const std::string& text) {
    return oneLine(name, text, options.title);
}

// The names of every format, for the message that refuses another.
std::string formatNames() {
    std::string names;
    for (const FormatTraits& traits : kFormats) {
        names += names.empty() ? "" : ", ";
        names += traits.name;
    }
    return names;
}

std::string setFormat(Options& options, const std::string& name, const std::string& text) {
    const FormatTraits* const traits = FindFormat(text);
    if (!traits) {
        return name + ": " + ShownInMessage(text) + " is not a format (" + formatNames() + ")";
    }
    // Whether the format can express the other options is left to formatRefuses, so --size and
    // --format may come in either order.
    options.output.format = traits->format;
    return {};
}

std::string setOutput(Options& options, const std::string& /*name*/, const std::string& text) {
    // An empty path is taken here and refused in finish, after the check that rules out --output
    // with --print.
    options.outputPath = text;
    return {};
}

// The switches: each only turns its field on.
template <bool Options::*Field>
std::string turnOn(Options& options, const std::string& /*name*/, const std::string& /*value*/) {
    // The field is a template argument because ApplyOption is a plain function pointer: each
    // switch gets a function of its own, with no captured state.
    options.*Field = true;
    return {};
}

template <bool OutputOptions::*Field>
std::string turnOnOutput(Options& options, const std::string& /*name*/,
                         const std::string& /*value*/) {
    options.output.*Field = true;
    return {};
}

std::string hexText(const Rgb& colour) {
    const std::u16string hex = HexColourText(colour);
    return {hex.begin(), hex.end()}; // hex digits only: ASCII
}

// name, valueName and operands are string_views and must refer to text that outlives the table, as
// the literals here do. help is an owned string because the --from and --to texts are put together
// at run time.
std::vector<OptionSpec> makeTable() {
    std::vector<OptionSpec> table;
    const auto command = [&](std::string_view name, char letter, std::string_view operands,
                             Command which, std::string help) {
        // With no valueName a command counts as a switch, so "--help=x" is refused for its value.
        // apply is null: the parser has to test command before it calls apply.
        table.push_back({.name = name,
                         .letter = letter,
                         .valueName = {},
                         .help = std::move(help),
                         .command = which,
                         .operands = operands,
                         .apply = nullptr});
    };
    const auto option = [&](std::string_view name, char letter, std::string_view valueName,
                            std::string help, ApplyOption apply) {
        table.push_back({.name = name,
                         .letter = letter,
                         .valueName = valueName,
                         .help = std::move(help),
                         .command = std::nullopt,
                         .operands = {},
                         .apply = apply});
    };
    command("print", 0, "[OPTIONS] [TEXT...]", Command::Print,
            "the gradient markup of each TEXT, one line\n"
            "each; with no TEXT, or TEXT \"-\", of each line\n"
            "of standard input (UTF-8, LF or CR LF)");
    command("document", 0, "[--title T] [-o FILE] [OPTIONS] [TEXT]", Command::Document,
            "the whole Shift_JIS HTML document, as 新規保存\n"
            "writes it, for TEXT or standard input's first\n"
            "line; to standard output or to FILE");
    command("list-palettes", 0, "", Command::ListPalettes,
            "the built-in palettes, one a line: name,\n"
            "Japanese name, space and stops");
    command("help", 'h', "", Command::Help, "this text");
    command("version", 'v', "", Command::Version, "the version");

    option("from", 0, "RRGGBB",
           "start colour (default " + hexText(kStartUpStart) + "); \"#\" optional, any case",
           setFrom);
    option("to", 0, "RRGGBB", "end colour (default " + hexText(kStartUpEnd) + ")", setTo);
    option("via", 0, "RRGGBB[@P]",
           "a colour between start and end, at P percent (0..100,\n"
           "two decimals at most); repeated, in order; without @P\n"
           "spread evenly between its neighbours",
           addVia);
    option("mix", 0, "SPACE",
           "the space colours mix in: rgb (the default), hsl, hsv,\noklab or oklch", setMix);
    option(
        "hue", 0, "WAY",
        "the hue runs the shorter (the default) or the longer\nway round; hsl, hsv and oklch only",
        setHue);
    option("palette", 0, "NAME",
           "a built-in palette's stops and space (see\n--list-palettes); not with --from, --via, "
           "--to, --mix",
           setPalette);
    // Sets a flag and moves no colour yet: StopsOfOptions reverses the finished stops, so --swap
    // may stand before --from or --to.
    option("swap", 0, "", "reverse the stops: start and end change places", turnOn<&Options::swap>);
    option("bold", 'b', "", "bold", turnOn<&Options::bold>);
    option("italic", 'i', "", "italic", turnOn<&Options::italic>);
    option("underline", 'u', "", "underline", turnOn<&Options::underline>);
    option("strike", 's', "", "strike-through", turnOn<&Options::strike>);
    option("size", 0, "N", "font size N, 1..7", setSize);
    option("background", 0, "RRGGBB", "one fixed background colour behind the whole text",
           setBackground);
    option("inverse", 0, "", "each character on its inverse colour", turnOn<&Options::inverse>);
    option("link", 0, "URL", "wrap the text in a link to URL", setLink);
    option("title", 0, "T", "the document's title (--document only)", setTitle);
    // Of the options with a letter, this one alone takes a value, so in a joined group such as
    // "-bo" it has to come last or be followed by the file name.
    option("output", 'o', "FILE", "write the document to FILE, replacing it whole", setOutput);
    option("format", 0, "NAME",
           "the output's format: font (the default), span, bbcode,\n"
           "minimessage, minecraft, ansi, ansi256 or json;\n"
           "--document takes font or span",
           setFormat);
    option("bare-spaces", 0, "", "spaces keep their step but get no colour of their own",
           turnOnOutput<&OutputOptions::bareSpaces>);
    option("merge", 0, "", "neighbours of the same colour share one tag",
           turnOnOutput<&OutputOptions::merge>);
    return table;
}

} // namespace

std::span<const OptionSpec> OptionTable() {
    // Built on the first call and kept until the program ends, so the span, and the pointers the
    // Find functions return, stay valid.
    static const std::vector<OptionSpec> table = makeTable();
    return table;
}

const OptionSpec* FindLongOption(std::string_view typed) {
    if (!typed.starts_with("--")) {
        return nullptr;
    }
    typed.remove_prefix(2);
    for (const OptionSpec& option : OptionTable()) {
        if (option.name == typed) {
            return &option;
        }
    }
    return nullptr;
}

const OptionSpec* FindShortOption(char letter) {
    for (const OptionSpec& option : OptionTable()) {
        // 0 marks a row without a letter. Were it not ruled out, a search for 0 would return
        // --print, the first such row.
        if (letter != 0 && option.letter == letter) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace honomitsu::command_line
