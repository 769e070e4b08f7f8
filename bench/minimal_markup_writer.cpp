// The anchor for the batch on typical lines: the least a program can do to
// write the same bytes as `honomitsu --print --format FORMAT` with the
// default switches, for lines of characters that each stand alone (kana,
// kanji, letters): read standard input through a 64 KiB buffer, split it at
// LF, take each UTF-8 sequence as a character, run the three channels from
// FF0000 to 0000FF with the generator's own rounding
// (generator/channel_run.h) and palette (NearestAnsi256), write each
// character in the format's tag and the line's LF, in pieces of 1 MiB. It
// checks nothing: no cut at 255 units, no grapheme clusters, no line breaks
// inside a line, no byte-order mark, no escapes (MiniMessage's "<", JSON's
// quotes, a terminal's control characters). bench/batch_compare.sh checks
// that its bytes are the program's.
//   minimal_markup_writer [FORMAT] < input > output   (FORMAT: font if none)
#include "generator/channel_run.h"
#include "generator/format_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// How a format writes a character's colour.
enum class Colour {
    Hex,     // RRGGBB
    Decimal, // R;G;B
    Palette, // the 256-colour palette's entry
};

// A format's pieces around each character: open, the colour, middle, the
// character, end (the character before the colour when textFirst); between
// two characters the separator; around the line's characters lineOpen and
// lineClose, which an empty line has only when wrapsEmptyLine.
struct Format {
    std::string_view name{};
    Colour colour = Colour::Hex;
    std::string_view open{};
    std::string_view middle{};
    std::string_view end{};
    bool textFirst = false;
    std::string_view separator{};
    std::string_view lineOpen{};
    std::string_view lineClose{};
    bool wrapsEmptyLine = false;
};

constexpr std::string_view kJsonFront =
    R"({"switches":{"bold":false,"italic":false,"underline":false,"strike":false,)"
    R"("size":null,"background":null,"link":null},"stops":[{"colour":"#FF0000",)"
    R"("position":0},{"colour":"#0000FF","position":100}],"space":"rgb","characters":[)";

constexpr std::array<Format, 8> kFormats = {{
    {.name = "font",
     .colour = Colour::Hex,
     .open = "<font color=\"#",
     .middle = "\">",
     .end = "</font>"},
    {.name = "span",
     .colour = Colour::Hex,
     .open = "<span style=\"color:#",
     .middle = "\">",
     .end = "</span>"},
    {.name = "bbcode", .colour = Colour::Hex, .open = "[color=#", .middle = "]", .end = "[/color]"},
    {.name = "minimessage", .colour = Colour::Hex, .open = "<#", .middle = ">"},
    {.name = "minecraft", .colour = Colour::Hex, .open = "&#"},
    {.name = "ansi",
     .colour = Colour::Decimal,
     .open = "\x1B[38;2;",
     .middle = "m",
     .lineClose = "\x1B[0m"},
    {.name = "ansi256",
     .colour = Colour::Palette,
     .open = "\x1B[38;5;",
     .middle = "m",
     .lineClose = "\x1B[0m"},
    {.name = "json",
     .colour = Colour::Hex,
     .open = "{\"text\":\"",
     .middle = "\",\"colour\":\"#",
     .end = "\"}",
     .textFirst = true,
     .separator = ",",
     .lineOpen = kJsonFront,
     .lineClose = "]}",
     .wrapsEmptyLine = true},
}};

std::string out;

void flush() {
    for (std::size_t done = 0; done < out.size();) {
        const ssize_t written = write(STDOUT_FILENO, out.data() + done, out.size() - done);
        if (written <= 0) {
            _exit(1);
        }
        done += static_cast<std::size_t>(written);
    }
    out.clear();
}

void put(std::string_view piece) {
    if (!piece.empty()) {
        out += piece;
    }
}

// One line in the format kFormats[F]: a template, so that each format's
// pieces are constants, as a writer of that format alone would have them.
template <std::size_t F> void writeLine(std::string_view line) {
    constexpr Format format = kFormats[F];
    static std::vector<std::string_view> chars;
    static std::array<std::vector<int>, 3> channels;
    chars.clear(); // the UTF-8 sequences of the characters, by their lead bytes
    for (std::size_t at = 0; at < line.size();) {
        const auto lead = static_cast<unsigned char>(line[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        chars.push_back(line.substr(at, length));
        at += length;
    }
    const int n = static_cast<int>(chars.size());
    const int start[] = {0xFF, 0x00, 0x00};
    const int end[] = {0x00, 0x00, 0xFF};
    for (int c = 0; c < 3; ++c) {
        channels[c].resize(static_cast<std::size_t>(std::max(n, 1)));
        if (n >= 2) {
            honomitsu::RunChannel(start[c], end[c], n, channels[c].data());
        } else {
            channels[c][0] = start[c];
        }
    }
    // Written here, not behind calls: the other pieces are appended inline.
    const auto decimal = [](int value) {
        if (value >= 100) {
            out += static_cast<char>('0' + value / 100);
        }
        if (value >= 10) {
            out += static_cast<char>('0' + value / 10 % 10);
        }
        out += static_cast<char>('0' + value % 10);
    };
    const auto colour = [&](std::size_t p) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const int red = channels[0][p];
        const int green = channels[1][p];
        const int blue = channels[2][p];
        if constexpr (format.colour == Colour::Hex) {
            for (const int value : {red, green, blue}) {
                out += kHex[value >> 4];
                out += kHex[value & 15];
            }
        } else if constexpr (format.colour == Colour::Decimal) {
            decimal(red);
            out += ';';
            decimal(green);
            out += ';';
            decimal(blue);
        } else {
            decimal(honomitsu::NearestAnsi256(red, green, blue));
        }
    };
    if (n > 0 || format.wrapsEmptyLine) {
        put(format.lineOpen);
    }
    for (int i = 0; i < n; ++i) {
        const auto p = static_cast<std::size_t>(i);
        if (i > 0) {
            put(format.separator);
        }
        put(format.open);
        if constexpr (format.textFirst) {
            out += chars[p];
            put(format.middle);
            colour(p);
        } else {
            colour(p);
            put(format.middle);
            out += chars[p];
        }
        put(format.end);
    }
    if (n > 0 || format.wrapsEmptyLine) {
        put(format.lineClose);
    }
    out += '\n';
    if (out.size() >= (1 << 20)) {
        flush();
    }
}

// The whole run in the format kFormats[F], so that its line writer is
// inlined as in a writer of that format alone.
template <std::size_t F> int run() {
    static char buffer[1 << 16];
    std::string pending;
    for (ssize_t got; (got = read(STDIN_FILENO, buffer, sizeof buffer)) > 0;) {
        std::string_view piece(buffer, static_cast<std::size_t>(got));
        for (std::size_t lf; (lf = piece.find('\n')) != std::string_view::npos;) {
            std::string_view line = piece.substr(0, lf);
            if (!pending.empty()) {
                pending += line;
                line = pending;
            }
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            writeLine<F>(line);
            pending.clear();
            piece.remove_prefix(lf + 1);
        }
        pending += piece;
    }
    if (!pending.empty()) {
        writeLine<F>(pending);
    }
    flush();
    return 0;
}

template <std::size_t... F> constexpr auto runs(std::index_sequence<F...>) {
    return std::array<int (*)(), sizeof...(F)>{&run<F>...};
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string_view name = argc > 1 ? argv[1] : "font";
    const auto format = std::find_if(kFormats.begin(), kFormats.end(),
                                     [&](const Format& f) { return f.name == name; });
    if (argc > 2 || format == kFormats.end()) {
        std::fputs("usage: minimal_markup_writer [FORMAT] < input > output\n", stderr);
        return 2;
    }
    const auto chosen = static_cast<std::size_t>(format - kFormats.begin());
    return runs(std::make_index_sequence<kFormats.size()>())[chosen]();
}
