/*
 * Turns the arguments into Options or into one usage error. A Parser walks them once, looks each
 * option up in the option table and lets the row's function fill options_, while the texts are
 * collected in order. After a walk without an error, finish judges how the options go together, so
 * a clash is refused whichever of the two came first. The first error ends the walk and is the one
 * reported, while --help or --version ends it with success. WantsCommandLine doesn't parse: it
 * scans the arguments to choose between the window and the command line.
 */
#include "command_line/options.h"

#include "command_line/option_table.h"
#include "command_line/qt_window_options.h"
#include "command_line/utf8.h"
#include "generator/palettes.h"

#include <string_view>

namespace honomitsu::command_line {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Whether an argument asks for one of the commands, which are honoured
// wherever they stand.
bool isCommand(std::string_view argument) {
    if (argument.size() == 2 && argument[0] == '-') {
        const OptionSpec* const option = FindShortOption(argument[1]);
        return option && option->command;
    }
    // "=VALUE" is cut off first, so "--print=x" counts as a command and reaches the parser, which
    // then refuses the value.
    const OptionSpec* const option = FindLongOption(argument.substr(0, argument.find('=')));
    return option && option->command;
}

// One pass over the arguments; errors stop it at the first one.
class Parser {
  public:
    // Keeps a reference, so the vector has to outlive the Parser; ParseArguments creates and runs
    // it within one expression.
    explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    ParsedArguments run() {
        // Kept apart from options_.command, whose default is Help and so can't show that no
        // command was given.
        std::optional<Command> command;
        bool optionsEnded = false;
        for (next_ = 0; next_ < arguments_.size() && error_.empty();) {
            const std::string& argument = arguments_[next_++];
            const int number = static_cast<int>(next_);
            // A lone "-" and an empty argument are texts, and after "--" so is "--bold".
            if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
                options_.texts.push_back({argument, number});
            } else if (argument == "--") {
                optionsEnded = true;
            } else if (const auto qtOption = FindQtWindowOption(argument)) {
                // Window options are looked up before ours, so "-title" is not read as joined
                // letters. The refusal waits until finish, for a --help further on still has to be
                // answered.
                if (!windowOption_) {
                    windowOption_ = argument;
                }
                // The value is skipped, or it would be read as an argument of its own, such as a
                // TEXT.
                if (qtOption->valueFollows && next_ < arguments_.size()) {
                    ++next_;
                }
            } else if (argument.starts_with("--")) {
                longOption(argument, command);
            } else {
                shortOptions(argument, command);
            }
            if (stopped_) {
                break;
            }
        }
        if (error_.empty()) {
            finish(command);
        }
        if (!error_.empty()) {
            return {std::nullopt, error_};
        }
        return {options_, {}};
    }

  private:
    // Keeps the first error; an empty message is none.
    void fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
        }
    }

    void setCommand(std::optional<Command>& command, Command wanted) {
        if (wanted == Command::Help || wanted == Command::Version) {
            // --help and --version answer at once, whatever else is given.
            command = wanted;
            // finish returns early once stopped_ is set, so the command is stored here.
            options_.command = wanted;
            stopped_ = true;
            return;
        }
        if (command && *command != wanted) {
            fail(commandName(*command) + " and " + commandName(wanted) +
                 " cannot be used together");
            return;
        }
        command = wanted;
    }

    static std::string commandName(Command which) {
        for (const OptionSpec& option : OptionTable()) {
            if (option.command == which) {
                return option.longForm();
            }
        }
        return {};
    }

    // The value of an option: after "=", else the next argument.
    std::optional<std::string> value(const std::string& name,
                                     const std::optional<std::string>& inline_) {
        // An inline value counts even when empty: "--title=" sets an empty title and leaves the
        // next argument alone.
        if (inline_) {
            return inline_;
        }
        if (next_ >= arguments_.size()) {
            fail(name + ": needs a value");
            return std::nullopt;
        }
        return arguments_[next_++];
    }

    // One of our options, as typed: "--size" or "-o". Its value, if it
    // takes one, is inlineValue or else the next argument.
    void apply(const OptionSpec& option, const std::string& typed,
               const std::optional<std::string>& inlineValue, std::optional<Command>& command) {
        if (!option.takesValue() && inlineValue) {
            fail(typed + ": takes no value");
            return;
        }
        // Has to come before the calls of option.apply, which is null in a command's row.
        if (option.command) {
            setCommand(command, *option.command);
            return;
        }
        if (option.takesValue()) {
            if (const std::optional<std::string> text = value(typed, inlineValue)) {
                // A setter's result goes straight to fail, which ignores the empty string of
                // success.
                fail(option.apply(options_, typed, *text));
            }
        } else {
            fail(option.apply(options_, typed, {}));
        }
    }

    static std::string unknown(const std::string& typed) {
        return ShownInMessage(typed) + ": unknown option (see honomitsu --help)";
    }

    // "--size=3", "--size 3", "--bold".
    void longOption(const std::string& argument, std::optional<Command>& command) {
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        // An absent value and an empty one must stay apart, hence the optional. The first '='
        // splits, so "--title=a=b" gives the value "a=b".
        const std::optional<std::string> inlineValue =
            equals == std::string::npos ? std::nullopt : std::optional(argument.substr(equals + 1));
        if (const OptionSpec* const option = FindLongOption(name)) {
            apply(*option, name, inlineValue, command);
        } else {
            fail(unknown(name));
        }
    }

    // "-b", "-bius", "-o FILE", "-oFILE": a letter that takes a value takes
    // the rest of the argument, or else the next one.
    void shortOptions(const std::string& argument, std::optional<Command>& command) {
        for (std::size_t i = 1; i < argument.size() && error_.empty() && !stopped_; ++i) {
            const std::string typed{'-', argument[i]};
            const OptionSpec* const option = FindShortOption(argument[i]);
            if (!option) {
                fail(unknown(typed));
            } else if (option->takesValue()) {
                // For "-oout.html" the rest is "out.html". For "-bo" nothing is left, and value
                // takes the next argument.
                const std::optional<std::string> rest =
                    i + 1 < argument.size() ? std::optional(argument.substr(i + 1)) : std::nullopt;
                apply(*option, typed, rest, command);
                // The letters after this one were its value and must not be read as options.
                return;
            } else {
                apply(*option, typed, std::nullopt, command);
            }
        }
    }

    // Judges the combination once the walk is over. The chain stops at its first match, so its
    // order decides which of several clashes is reported.
    void finish(const std::optional<Command>& command) {
        if (stopped_) {
            return;
        }
        if (!command) {
            if (!options_.texts.empty()) {
                fail(ShownInMessage(options_.texts.front().bytes) +
                     ": not an option; give --print or --document before the text (see honomitsu "
                     "--help)");
            } else {
                fail("give --print or --document (see honomitsu --help)");
            }
            return;
        }
        options_.command = *command;
        if (windowOption_) {
            // Taken as the window's, it would be dropped without a word:
            // -title for --title would leave the document without its title.
            fail(ShownInMessage(*windowOption_) +
                 ": a window option; not with --print or --document");
        } else if (*command == Command::ListPalettes && !options_.texts.empty()) {
            fail(ShownInMessage(options_.texts.front().bytes) + ": --list-palettes takes no text");
        } else if (const std::string refused = stopsRefused(); !refused.empty()) {
            fail(refused);
        } else if (options_.background && options_.inverse) {
            fail("--background and --inverse cannot be used together");
        } else if (const std::string refused = formatRefuses(*command); !refused.empty()) {
            fail(refused);
        } else if (*command == Command::Print && options_.title) {
            fail("--title: only with --document");
        } else if (*command == Command::Print && options_.outputPath) {
            fail("-o: only with --document; --print writes to standard output");
        } else if (*command == Command::Document && options_.texts.size() > 1) {
            fail("--document: takes one text, not " + std::to_string(options_.texts.size()));
        } else if (options_.outputPath && options_.outputPath->empty()) {
            fail("-o: needs a file name");
        }
    }

    // A palette beside the stops it stands for, a hue where the space has
    // none, positions that go down.
    [[nodiscard]] std::string stopsRefused() const {
        // from and to have defaults, so their flags tell whether they were typed. --swap and --hue
        // have no row here because they may go with a palette.
        if (options_.palette) {
            const struct {
                bool given;
                const char* option;
            } beside[] = {{options_.fromGiven, "--from"},
                          {!options_.via.empty(), "--via"},
                          {options_.toGiven, "--to"},
                          {options_.mix.has_value(), "--mix"}};
            for (const auto& other : beside) {
                if (other.given) {
                    return std::string("--palette: not with ") + other.option +
                           "; the palette has its own stops and space";
                }
            }
        }
        // Asks StopsOfOptions so that the space judged is the one the colours will mix in, a
        // palette's included. With neither --palette nor --mix it is rgb, so --hue alone is
        // refused.
        const MixSpace space = StopsOfOptions(options_).mix.space;
        if (options_.hue && !HasHue(space)) {
            // With a palette the user never named the space: say where it came from.
            const std::string named = options_.palette
                                          ? "the " + *options_.palette + " palette mixes in " +
                                                std::string(MixSpaceName(space)) + ", which"
                                          : "the " + std::string(MixSpaceName(space)) + " space";
            return "--hue: " + named + " has no hue (hsl, hsv and oklch have)";
        }
        // Built from via in typed order and not from the stops above, which --swap may have
        // reversed: the index found has to fit viaTexts. With positions 60 and then 40 it is 1,
        // the second --via.
        const ColourMix mix{options_.via, space, HueDirection::Shorter};
        if (const std::optional<std::size_t> down = FirstStopGoingDown(mix)) {
            return "--via: " + ShownInMessage(options_.viaTexts[*down]) +
                   " lies below a stop before it; positions never go down";
        }
        return {};
    }

    // What the chosen format cannot write: the document, or a switch it has
    // no way to say. Each message names the switch and the format.
    [[nodiscard]] std::string formatRefuses(Command command) const {
        const FormatTraits& traits = TraitsOf(options_.output.format);
        const std::string format = "the " + std::string(traits.name) + " format";
        if (command == Command::Document && !traits.html) {
            return "--document: " + format + " is not HTML; --document writes font or span";
        }
        // Each row pairs a switch with the trait it needs; --inverse shares the background trait,
        // as it colours behind each character. A switch with no row, such as --bold, isn't refused
        // on account of the format.
        const struct {
            bool given;
            bool expressed;
            const char* option;
            const char* lack;
        } switches[] = {
            {options_.size.has_value(), traits.size, "--size", "has no size"},
            {options_.background.has_value(), traits.background, "--background",
             "has no background"},
            {options_.inverse, traits.background, "--inverse", "has no background"},
            {options_.link.has_value(), traits.link, "--link", "has no link"},
            {options_.output.bareSpaces, traits.shortening, "--bare-spaces", "cannot be shortened"},
            {options_.output.merge, traits.shortening, "--merge", "cannot be shortened"},
        };
        for (const auto& s : switches) {
            if (s.given && !s.expressed) {
                return std::string(s.option) + ": " + format + " " + s.lack;
            }
        }
        return {};
    }

    const std::vector<std::string>& arguments_;
    // Index of the next unread argument. Code that consumes one, such as value, has to advance it,
    // since the loop in run has no step of its own.
    std::size_t next_ = 0;
    Options options_;
    std::string error_;
    std::optional<std::string> windowOption_; // the first of Qt's window options given
    // Set by --help and --version; run, shortOptions and finish each look at it to stop early.
    bool stopped_ = false;
};

} // namespace

std::string ShownInMessage(const std::string& text) {
    // Besides making an empty value visible, this lets front() and back() below rely on a first
    // character.
    if (text.empty()) {
        return "\"\"";
    }
    std::string shown;
    const auto escape = [&](std::string_view bytes) {
        constexpr char kHex[] = "0123456789ABCDEF";
        for (const char c : bytes) {
            // char may be signed, and a negative value would index outside kHex. The two halves of
            // 1B give '1' and 'B', so that byte shows as \x1B.
            const auto byte = static_cast<unsigned char>(c);
            shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        }
    };
    const std::string_view rest = text;
    for (std::size_t at = 0; at < rest.size();) {
        const auto byte = static_cast<unsigned char>(rest[at]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F) {
                escape(rest.substr(at, 1));
            } else {
                shown.push_back(rest[at]);
            }
            ++at;
            continue;
        }
        // A terminal takes a C1 control (U+0080..U+009F, such as CSI) or a
        // stray byte as a command or garbles it: both are shown as bytes.
        const std::size_t length = Utf8SequenceLength(byte);
        // substr stops at the end of the text, so a cut-off sequence comes out shorter than
        // length. A length of 0 has to be caught below, since at would not move on.
        const std::string_view sequence = rest.substr(at, length);
        if (length == 0 || sequence.size() < length || !IsUtf8(sequence)) {
            // Just one byte is given up, so that what follows is judged afresh: E3 81 41 shows as
            // \xE3\x81A.
            escape(rest.substr(at, 1));
            ++at;
        } else {
            // U+0080..U+009F are C2 80 to C2 9F, so the second byte tells them from the characters
            // from U+00A0 on; U+009B shows as \xC2\x9B.
            if (byte == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0) {
                escape(sequence);
            } else {
                shown.append(sequence);
            }
            at += length;
        }
    }
    // Spaces at either end would be lost among the message's own.
    if (text.front() == ' ' || text.back() == ' ') {
        return '"' + shown + '"';
    }
    return shown;
}

std::optional<Rgb> ParseColour(const std::string& text) {
    // One '#' is dropped; a second would make seven characters and be refused. digits is a view
    // into text, not a copy.
    const std::string_view digits = text.starts_with('#') ? std::string_view(text).substr(1) : text;
    if (digits.size() != 6) {
        return std::nullopt;
    }
    int channel[3] = {};
    for (int c = 0; c < 3; ++c) {
        const int high = hexValue(digits[2 * c]);
        const int low = hexValue(digits[2 * c + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // Two digits make one channel of 0..255: for "FFB380" and c = 1 they are 'B' and '3', 11 *
        // 16 + 3 = 179.
        channel[c] = high * 16 + low;
    }
    return Rgb{channel[0], channel[1], channel[2]};
}

ColourStops StopsOfOptions(const Options& options) {
    ColourStops stops;
    if (options.palette) {
        // setPalette has checked the name, so the lookup finds it; an unknown name would leave
        // stops at its defaults.
        if (const Palette* const palette = FindPalette(*options.palette)) {
            stops = palette->stops;
        }
    } else {
        stops = {options.from, options.to, {options.via, options.mix.value_or(MixSpace::Rgb)}};
    }
    // Applies to a palette as well; without --hue the stops keep the direction they have.
    if (options.hue) {
        stops.mix.hue = *options.hue;
    }
    return options.swap ? Swapped(stops) : stops;
}

ParsedArguments ParseArguments(const std::vector<std::string>& arguments) {
    return Parser(arguments).run();
}

bool WantsCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return false;
    }
    // Anything else in front, even a mistyped option, goes to the command line, where the parser
    // can name the error.
    if (!FindQtWindowOption(arguments.front())) {
        return true;
    }
    // Qt's window options in front mean the window, unless a command
    // follows them.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (const auto qtOption = FindQtWindowOption(arguments[i])) {
            // Steps over the value as Parser::run does, so that a value spelt like a command isn't
            // taken for one. If it is missing, i passes the end and the loop stops.
            i += qtOption->valueFollows ? 1 : 0;
        } else if (isCommand(arguments[i])) {
            return true;
        }
    }
    return false;
}

} // namespace honomitsu::command_line
