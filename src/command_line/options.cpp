/*
 * Turns the arguments after the program name into either a checked Options or one error message,
 * and tells beforehand whether they call for the command line or the window. Parser walks the
 * arguments once, with an index that option values advance too, and gathers settings and texts in
 * options_. Rules that involve several options wait for finish(), since options may come in any
 * order. The first error ends the walk, and so does a request for help or version, which succeeds.
 * WantsCommandLine looks arguments up in the same Qt table as Parser, so both agree on which ones
 * belong to the window.
 */
#include "command_line/options.h"

#include "command_line/utf8.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace honomitsu::command_line {

namespace {

using namespace std::string_view_literals;

// Gives 0..15, or -1 for a character that is no hex digit, which ParseColour tests for. For
// example 'c' is 'c' - 'a' + 10 = 12.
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

// Whether UTF-8 text holds a line end as a reader may take it: LF, CR, the
// vertical tab and form feed, NEL (U+0085) and the line and paragraph
// separators (U+2028, U+2029), as Unicode's mandatory breaks and Python's
// splitlines count them.
bool hasLineBreak(std::string_view text) {
    // find_first_of looks for single bytes, so the longer sequences need a find each. In valid
    // UTF-8 such a sequence cannot match across two characters, which is why oneLineOption checks
    // the encoding first.
    return text.find_first_of("\n\r\v\f") != std::string_view::npos ||
           text.find("\xC2\x85") != std::string_view::npos ||
           text.find("\xE2\x80\xA8") != std::string_view::npos ||
           text.find("\xE2\x80\xA9") != std::string_view::npos;
}

// Qt's own options of a widgets program, and whether each takes a value.
struct QtWindowOption {
    // Written with one dash; qtWindowOption strips the second dash of an argument before it
    // compares.
    std::string_view name;
    // Tells the callers to skip the next argument as well, which would otherwise be read as a text
    // or a command.
    bool takesValue;
};
constexpr std::array kQtWindowOptions = {
    QtWindowOption{"-platform", true},
    QtWindowOption{"-platformpluginpath", true},
    QtWindowOption{"-platformtheme", true},
    QtWindowOption{"-plugin", true},
    QtWindowOption{"-qwindowgeometry", true},
    QtWindowOption{"-qwindowicon", true},
    QtWindowOption{"-qwindowtitle", true},
    QtWindowOption{"-reverse", false},
    QtWindowOption{"-session", true},
    QtWindowOption{"-style", true},
    QtWindowOption{"-stylesheet", true},
    QtWindowOption{"-widgetcount", false},
    QtWindowOption{"-display", true},
    QtWindowOption{"-geometry", true},
    QtWindowOption{"-fontengine", true},
    QtWindowOption{"-nograb", false},
    QtWindowOption{"-dograb", false},
    QtWindowOption{"-sync", false},
    QtWindowOption{"-name", true},
    QtWindowOption{"-title", true},
    QtWindowOption{"-icon", true},
    QtWindowOption{"-visual", true},
    QtWindowOption{"-ncols", true},
    QtWindowOption{"-cmap", false},
    QtWindowOption{"-im", true},
};

// The Qt option an argument names, if any. Qt takes each with two dashes
// as well ("--platform"); --title is this program's own, the document's.
const QtWindowOption* qtWindowOption(std::string_view argument) {
    // "--platform" is compared as "-platform". Without the exception "--title" would match Qt's
    // "-title"; "--title=T" needs none, because names are compared whole and "-title=T" is not in
    // the table.
    if (argument.starts_with("--") && argument != "--title") {
        argument.remove_prefix(1);
    }
    // -style=fusion and -stylesheet=file.qss, as QApplication takes them.
    if (argument.starts_with("-style=") || argument.starts_with("-stylesheet=")) {
        // Static, because its address is returned. It takes no value, since the value is already
        // inside the same argument and the next one must not be skipped.
        static constexpr QtWindowOption kJoined{"-style", false};
        return &kJoined;
    }
    const auto* const found =
        std::find_if(kQtWindowOptions.begin(), kQtWindowOptions.end(),
                     [&](const QtWindowOption& option) { return option.name == argument; });
    return found == kQtWindowOptions.end() ? nullptr : found;
}

// Whether an argument asks for one of the commands, which are honoured
// wherever they stand.
bool isCommand(std::string_view argument) {
    if (argument == "-h" || argument == "-v") {
        return true;
    }
    // Without a "=" find gives npos and the whole argument is the name. "--print=x" counts as a
    // command too, so that the parser gets to report that it takes no value.
    const std::string_view name = argument.substr(0, argument.find('='));
    return name == "--help" || name == "--version" || name == "--print" || name == "--document";
}

// One pass over the arguments; errors stop it at the first one.
class Parser {
  public:
    // Keeps a reference, so the vector must outlive the parser.
    explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    ParsedArguments run() {
        // Kept apart from options_.command, whose default is Help, so that finish() can tell that
        // no command was given.
        std::optional<Command> command;
        bool optionsEnded = false;
        for (next_ = 0; next_ < arguments_.size() && error_.empty();) {
            const std::string& argument = arguments_[next_++];
            // next_ has already moved on, so the number counts from 1: the argument at index 0
            // gets 1.
            const int number = static_cast<int>(next_);
            // The empty argument is tested before argument[0] is looked at, and counts as a text.
            // After "--" even "--print" is a text.
            if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
                options_.texts.push_back({argument, number});
            } else if (argument == "--") {
                optionsEnded = true;
            } else if (const QtWindowOption* const option = qtWindowOption(argument)) {
                // Not an error yet: a --help or --version further on must still be answered.
                // finish() reports the first one found.
                if (!windowOption_) {
                    windowOption_ = argument;
                }
                if (option->takesValue && next_ < arguments_.size()) {
                    ++next_;
                }
            } else if (argument.starts_with("--")) {
                longOption(argument, command);
            } else {
                shortOptions(argument, command);
            }
            // What follows is not looked at: "--help --size 9" gives the help, while "--size 9
            // --help" fails at the size.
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
    // Keeps the first message, so a later failure cannot hide the cause.
    void fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
        }
    }

    void setCommand(std::optional<Command>& command, Command wanted) {
        if (wanted == Command::Help || wanted == Command::Version) {
            // --help and --version answer at once, whatever else is given.
            command = wanted;
            // Set here because finish() returns early once stopped_ is true. The same command
            // given twice is accepted below; two different ones are not.
            options_.command = wanted;
            stopped_ = true;
            return;
        }
        if (command && *command != wanted) {
            fail("--print and --document cannot be used together");
            return;
        }
        command = wanted;
    }

    // The value of an option: after "=", else the next argument.
    std::optional<std::string> value(const std::string& name,
                                     const std::optional<std::string>& inline_) {
        // "--link=" has an empty value, which still counts as given and does not reach for the
        // next argument.
        if (inline_) {
            return inline_;
        }
        if (next_ >= arguments_.size()) {
            fail(name + ": needs a value");
            return std::nullopt;
        }
        // Taken whatever it looks like, so "--size --bold" makes "--bold" the size's value. Moving
        // next_ on keeps run() from reading it again as an option or text.
        return arguments_[next_++];
    }

    void colourOption(const std::string& name, const std::string& text, Colour& into) {
        if (const std::optional<Colour> colour = ParseColour(text)) {
            into = *colour;
        } else {
            fail(name + ": " + quoted(text) + " is not a colour of six hex digits (RRGGBB)");
        }
    }

    void sizeOption(const std::string& text) {
        // Exactly one character is allowed, which refuses "10", "07" and "+3" without any number
        // parsing; '3' - '0' gives 3.
        if (text.size() == 1 && text[0] >= '1' && text[0] <= '7') {
            options_.size = text[0] - '0';
        } else {
            fail("--size: " + quoted(text) + " is not in 1..7");
        }
    }

    // The link goes into every line of markup, the title into a document of
    // CR LF lines: each must stay on its line.
    void oneLineOption(const std::string& name, const std::string& text,
                       std::optional<std::string>& into) {
        if (!IsUtf8(text)) {
            fail(name + ": not valid UTF-8");
        } else if (hasLineBreak(text)) {
            fail(name + ": has a line break");
        } else {
            into = text;
        }
    }

    static std::string quoted(const std::string& text) { return ShownInMessage(text); }

    void longOption(const std::string& argument, std::optional<Command>& command) {
        std::string name = argument;
        std::optional<std::string> inlineValue;
        // Split at the first "=", so a value may hold more of them: "--title=a=b" gives the title
        // "a=b".
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        // For switches and commands: even an empty value, as in "--bold=", is refused.
        const auto noValue = [&] {
            if (inlineValue) {
                fail(name + ": takes no value");
                return false;
            }
            return true;
        };
        if (name == "--help") {
            if (noValue())
                setCommand(command, Command::Help);
        } else if (name == "--version") {
            if (noValue())
                setCommand(command, Command::Version);
        } else if (name == "--print") {
            if (noValue())
                setCommand(command, Command::Print);
        } else if (name == "--document") {
            if (noValue())
                setCommand(command, Command::Document);
        } else if (name == "--bold") {
            if (noValue())
                options_.bold = true;
        } else if (name == "--italic") {
            if (noValue())
                options_.italic = true;
        } else if (name == "--underline") {
            if (noValue())
                options_.underline = true;
        } else if (name == "--strike") {
            if (noValue())
                options_.strike = true;
        } else if (name == "--inverse") {
            if (noValue())
                options_.inverse = true;
        } else if (name == "--from" || name == "--to" || name == "--background") {
            if (const auto text = value(name, inlineValue)) {
                // After a bad colour this stays black and is stored below, but run() then returns
                // the error without the options.
                Colour colour;
                colourOption(name, *text, colour);
                if (name == "--from") {
                    options_.from = colour;
                } else if (name == "--to") {
                    options_.to = colour;
                } else {
                    options_.background = colour;
                }
            }
        } else if (name == "--size") {
            if (const auto text = value(name, inlineValue))
                sizeOption(*text);
        } else if (name == "--link") {
            if (const auto text = value(name, inlineValue))
                oneLineOption(name, *text, options_.link);
        } else if (name == "--title") {
            if (const auto text = value(name, inlineValue))
                oneLineOption(name, *text, options_.title);
        } else if (name == "--output") {
            // Not checked as UTF-8, unlike the link and title; finish() refuses an empty path.
            if (const auto text = value(name, inlineValue))
                options_.outputPath = *text;
        } else {
            fail(quoted(name) + ": unknown option (see honomitsu --help)");
        }
    }

    // "-b", "-bius", "-o FILE", "-oFILE".
    void shortOptions(const std::string& argument, std::optional<Command>& command) {
        // Starts after the dash and takes the letters in order, so "-bih" sets bold and italic and
        // then stops at the help.
        for (std::size_t i = 1; i < argument.size() && error_.empty() && !stopped_; ++i) {
            switch (argument[i]) {
            case 'h':
                setCommand(command, Command::Help);
                break;
            case 'v':
                setCommand(command, Command::Version);
                break;
            case 'b':
                options_.bold = true;
                break;
            case 'i':
                options_.italic = true;
                break;
            case 'u':
                options_.underline = true;
                break;
            case 's':
                options_.strike = true;
                break;
            case 'o': {
                // Whatever follows the letter is the file name, so "-bofile" means bold and the
                // file "file". With nothing left, value() takes the next argument.
                const std::optional<std::string> rest =
                    i + 1 < argument.size() ? std::optional(argument.substr(i + 1)) : std::nullopt;
                if (const auto path = value("-o", rest)) {
                    options_.outputPath = *path;
                }
                return;
            }
            default:
                // argument[i] is a single byte; the first byte of a longer character therefore
                // shows as \xNN in the message.
                fail(quoted(std::string("-") + argument[i]) +
                     ": unknown option (see honomitsu --help)");
                break;
            }
        }
    }

    // Checks the finished set of options as a whole; run() calls it only when no argument failed
    // by itself. Of several conflicts the first in this order is reported.
    void finish(const std::optional<Command>& command) {
        if (stopped_) {
            return;
        }
        if (!command) {
            if (!options_.texts.empty()) {
                fail(quoted(options_.texts.front().bytes) +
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
            fail(quoted(*windowOption_) + ": a window option; not with --print or --document");
        } else if (options_.background && options_.inverse) {
            fail("--background and --inverse cannot be used together");
        } else if (*command == Command::Print && options_.title) {
            fail("--title: only with --document");
        } else if (*command == Command::Print && options_.outputPath) {
            fail("-o: only with --document; --print writes to standard output");
        } else if (*command == Command::Document && options_.texts.size() > 1) {
            // No text at all passes here; only a second one is refused.
            fail("--document: takes one text, not " + std::to_string(options_.texts.size()));
        } else if (options_.outputPath && options_.outputPath->empty()) {
            fail("-o: needs a file name");
        }
    }

    const std::vector<std::string>& arguments_;
    // The next argument not yet read; run() and value() both advance it.
    std::size_t next_ = 0;
    Options options_;
    // Empty as long as nothing has failed, which is what the loops test.
    std::string error_;
    std::optional<std::string> windowOption_; // the first of Qt's window options given
    // Set by help or version; ends both parsing loops and makes finish() skip its checks.
    bool stopped_ = false;
};

} // namespace

std::string ShownInMessage(const std::string& text) {
    if (text.empty()) {
        return "\"\"";
    }
    std::string shown;
    // Writes each byte as four characters: 0x1B has the halves 1 and B and becomes \x1B. The cast
    // to unsigned keeps bytes from 0x80 up from giving a negative index.
    const auto escape = [&](std::string_view bytes) {
        constexpr char kHex[] = "0123456789ABCDEF";
        for (const char c : bytes) {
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
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        // Near the end of the text substr may return fewer bytes than asked for, hence the size
        // test before the sequence is used. A stray continuation byte gets length 2 here and fails
        // IsUtf8.
        const std::string_view sequence = rest.substr(at, length);
        if (sequence.size() < length || !IsUtf8(sequence)) {
            // Only one byte is given up, so reading resumes at the next: the bytes C3 41 show as
            // \xC3A, with the A kept.
            escape(rest.substr(at, 1));
            ++at;
        } else {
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

std::optional<Colour> ParseColour(const std::string& text) {
    // One "#" is dropped at most; a second one stays and makes the length seven, which is refused.
    const std::string_view digits = text.starts_with('#') ? std::string_view(text).substr(1) : text;
    if (digits.size() != 6) {
        return std::nullopt;
    }
    int channel[3] = {};
    for (int c = 0; c < 3; ++c) {
        // Channel c uses the digits 2c and 2c+1. In "FF8000" channel 1 reads '8' and '0', giving 8
        // * 16 + 0 = 128; two digits reach at most 15 * 16 + 15 = 255.
        const int high = hexValue(digits[2 * c]);
        const int low = hexValue(digits[2 * c + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channel[c] = high * 16 + low;
    }
    return Colour{channel[0], channel[1], channel[2]};
}

ParsedArguments ParseArguments(const std::vector<std::string>& arguments) {
    return Parser(arguments).run();
}

bool WantsCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return false;
    }
    // Anything else in front, even a plain text or an unknown option, goes to the command line,
    // where ParseArguments can answer with a usage error.
    if (!qtWindowOption(arguments.front())) {
        return true;
    }
    // Qt's window options in front mean the window, unless a command
    // follows them.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (const QtWindowOption* const option = qtWindowOption(arguments[i])) {
            // Steps over the option's value, so in "-name --print" the second argument is a name
            // and not a command. A step past the end just ends the loop.
            i += option->takesValue ? 1 : 0;
        } else if (isCommand(arguments[i])) {
            return true;
        }
    }
    return false;
}

} // namespace honomitsu::command_line
