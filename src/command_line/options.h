#pragma once

#include "generator/colour_stops.h"
#include "generator/hex_colour.h"
#include "generator/output_format.h"
#include "generator/start_up_colours.h"

#include <optional>
#include <string>
#include <vector>

namespace honomitsu::command_line {

enum class Command { Help, Version, Print, Document, ListPalettes };

/// A TEXT operand as it came, with its place on the command line ($1 is 1),
/// so that a message can name it. "-" stands for standard input.
struct TextOperand {
    std::string bytes;
    int argumentNumber = 0;
    [[nodiscard]] bool isStdin() const { return bytes == "-"; }
};

/// Everything the command line was asked for, checked for form; the texts
/// are still bytes, checked as UTF-8 when they are read.
struct Options {
    Command command = Command::Help;
    Rgb from = kStartUpStart;
    Rgb to = kStartUpEnd;
    bool fromGiven = false;
    bool toGiven = false;
    std::vector<MiddleStop> via;        ///< --via, in order
    std::vector<std::string> viaTexts;  ///< each --via as typed, for messages
    std::optional<MixSpace> mix;        ///< --mix
    std::optional<HueDirection> hue;    ///< --hue
    std::optional<std::string> palette; ///< --palette, a name FindPalette knows
    bool swap = false;                  ///< --swap
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    std::optional<int> size;
    std::optional<Rgb> background;
    bool inverse = false;
    std::optional<std::string> link;
    std::optional<std::string> title;
    std::optional<std::string> outputPath;
    OutputOptions output; ///< --format, --bare-spaces, --merge
    std::vector<TextOperand> texts;
};

/// The stops the options ask for: the palette's or --from, --via, --to and
/// --mix, with --hue, reversed by --swap.
ColourStops StopsOfOptions(const Options& options);

/// The options, or the usage error that stops them (without the leading
/// "honomitsu: "), such as "--size: 8 is not in 1..7".
struct ParsedArguments {
    std::optional<Options> options;
    std::string error;
};

/// Parses the arguments after the program name. Options and texts may come
/// in any order; "--" ends the options. A value follows its option as the
/// next argument or after "=" ("--size=3"); the one-letter switches may be
/// joined ("-bi"), and -o may carry its file ("-oout.html").
ParsedArguments ParseArguments(const std::vector<std::string>& arguments);

/// A value as a message shows it: "" when empty, in quotes when it begins
/// or ends with a space, and the bytes of a control character (a line
/// break, an escape, a C1 control such as U+009B) or of invalid UTF-8 as
/// \xNN, so that the message stays one line and the terminal shows what
/// was typed.
std::string ShownInMessage(const std::string& text);

/// Parses a colour: six hex digits, any case, "#" in front optional.
std::optional<Rgb> ParseColour(const std::string& text);

/// Whether these arguments ask for the command line. No arguments, or
/// Qt's own window options in front (-platform, -session …, which a
/// session manager passes when it restores the window; with one dash or
/// two, as Qt takes them), mean the window, unless --help, --version,
/// --print or --document stands anywhere among them. --title is the
/// document's. On the command line --help and --version are answered
/// whatever window options come with them; --print and --document with
/// one are a usage error.
bool WantsCommandLine(const std::vector<std::string>& arguments);

} // namespace honomitsu::command_line
