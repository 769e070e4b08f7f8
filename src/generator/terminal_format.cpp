#include "generator/format_runs.h"
#include "generator/format_writer.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace honomitsu {

using namespace formats;

namespace {

constexpr char16_t kEscape = u'\x1B';

// Terminals.

// A terminal obeys control characters, so none of the text's reaches it: C0
// and DEL are written as their visible Control Pictures (U+2400..U+241F,
// U+2421), and C1, which has no pictures, is left out.
template <typename Char> void PutTerminalText(RawWriter<Char>& out, const std::u16string& text) {
    if (text.size() == 1 &&
        (text.front() >= 0xA0 || (text.front() >= 0x20 && text.front() < 0x7F))) {
        out.character(text.front()); // the usual character: one unit, none to change
        return;
    }
    const char16_t* in = text.data();
    const char16_t* const end = in + text.size();
    while (in < end) {
        const char16_t unit = *in;
        if (unit < 0x20) {
            out.character(static_cast<char16_t>(0x2400 + unit));
            ++in;
        } else if (unit == 0x7F) {
            out.character(u'\u2421');
            ++in;
        } else if (unit >= 0x80 && unit <= 0x9F) {
            ++in;
        } else {
            out.character(in, end);
        }
    }
}

// OSC 8 takes a URI of printable ASCII: every other byte of the link's UTF-8,
// escape and control bytes among them, is percent-encoded.
std::u16string TerminalLink(const std::u16string& link) {
    std::string utf8;
    for (std::size_t i = 0; i < link.size(); ++i) {
        char32_t c = link[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < link.size() && link[i + 1] >= 0xDC00 &&
            link[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (link[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD; // a lone half of a pair
        }
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    constexpr char digits[] = "0123456789ABCDEF";
    std::u16string uri;
    for (const char byte : utf8) {
        const auto value = static_cast<unsigned char>(byte);
        if (value > 0x20 && value < 0x7F) {
            uri += static_cast<char16_t>(value);
        } else {
            uri += u'%';
            uri += static_cast<char16_t>(digits[value >> 4]);
            uri += static_cast<char16_t>(digits[value & 0xF]);
        }
    }
    return uri;
}

// The SGR parameters of a colour: 38 for the text, 48 for the background.
// Plane 38 for the text, 48 for the background.
template <bool Palette, typename Char>
inline void PutSgrColour(RawWriter<Char>& out, char16_t plane, const Rgb& colour) {
    out.unit(plane);
    out.unit(u'8');
    if constexpr (Palette) {
        out.put(u";5;");
        out.decimal(NearestAnsi256(colour.red, colour.green, colour.blue));
    } else {
        out.put(u";2;");
        out.decimal(colour.red);
        out.unit(u';');
        out.decimal(colour.green);
        out.unit(u';');
        out.decimal(colour.blue);
    }
}

// The same, for the sequences in front of the text, written once a line.
void AppendSgrColour(std::u16string& out, int plane, const Rgb& colour, bool palette) {
    AppendDecimal(out, plane);
    if (palette) {
        out += u";5;";
        AppendDecimal(out, NearestAnsi256(colour.red, colour.green, colour.blue));
        return;
    }
    out += u";2;";
    AppendDecimal(out, colour.red);
    out += u';';
    AppendDecimal(out, colour.green);
    out += u';';
    AppendDecimal(out, colour.blue);
}

// The units the colour sequences of positions 1..TextLength take at most:
// the room the writer makes. Counted closely, since the string is filled
// with zeros up to it before it is written: ESC [ 38;2;R;G;B m is 10 units
// and the digits, the inverse background ;48;2;R;G;B 8 and its digits; the
// palette's ESC [ 38;5;N m at most 11, its background at most 9.
std::size_t SequencesLength(const GeneratorState& state, bool palette, bool inverse) {
    const auto n = static_cast<std::size_t>(state.TextLength);
    if (palette) {
        return n * (inverse ? 20 : 11);
    }
    const auto digits = [](int value) {
        return kDecimalTexts[static_cast<std::size_t>(value)].length;
    };
    std::size_t length = 0;
    for (int p = 1; p <= state.TextLength; ++p) {
        const Rgb colour = ColourAt(state, p);
        length += 10 + digits(colour.red) + digits(colour.green) + digits(colour.blue);
        if (inverse) {
            length += 8 + digits(255 - colour.red) + digits(255 - colour.green) +
                      digits(255 - colour.blue);
        }
    }
    return length;
}

// Each run's colour sequence, then its characters.
template <bool Palette, typename Char>
void PutCharacters(RawWriter<Char>& out, const GeneratorState& state, bool inverse) {
    ForEachRun(state, [&](int first, int last, bool coloured) {
        if (coloured) {
            const Rgb colour = ColourAt(state, first);
            out.unit(kEscape);
            out.unit(u'[');
            PutSgrColour<Palette>(out, u'3', colour);
            if (inverse) {
                out.unit(u';');
                PutSgrColour<Palette>(out, u'4', Inverse(colour));
            }
            out.unit(u'm');
        }
        for (int p = first; p <= last; ++p) {
            PutTerminalText(out, state.CharTable(kCharRow, p));
        }
    });
}

// What comes before the characters and after them.
FormatPieces<char16_t> AnsiPieces(const GeneratorState& state, const GeneratorHost& host,
                                  bool palette) {
    FormatPieces<char16_t> pieces;
    std::u16string& front = pieces.open;
    std::u16string& back = pieces.close;
    const std::u16string link = LinkOf(state, host);
    if (!link.empty()) {
        front += kEscape;
        front += u"]8;;" + TerminalLink(link);
        front += kEscape;
        front += u'\\';
        back += kEscape;
        back += u"]8;;";
        back += kEscape;
        back += u'\\';
    }
    std::u16string modes;
    constexpr std::array<std::u16string_view, 4> decorations = {u"1", u"3", u"4", u"9"};
    for (int slot = kBoldSlot; slot <= kStrikeSlot; ++slot) {
        if (On(state, slot)) {
            modes += modes.empty() ? u"" : u";";
            modes += decorations[static_cast<std::size_t>(slot - 1)];
        }
    }
    if (FixedBackground(state)) {
        modes += modes.empty() ? u"" : u";";
        AppendSgrColour(modes, 48, BackgroundOf(host), palette);
    }
    if (!modes.empty()) {
        front += kEscape;
        front += u'[' + modes + u'm';
    }
    back += kEscape;
    back += u"[0m"; // the terminal as it was before
    return pieces;
}

template <typename Char>
void PutAnsi(const GeneratorState& state, const FormatPieces<Char>& pieces,
             std::basic_string<Char>& text, bool palette) {
    if (state.TextLength == 0) {
        text.clear();
        return; // nothing shown, nothing to reset
    }
    const bool inverse = InverseBackground(state);
    RawWriter<Char> out(text, pieces.open.size() + pieces.close.size() +
                                  RawWriter<Char>::kUnitRoom * TextUnits(state) +
                                  SequencesLength(state, palette, inverse));
    out.put(pieces.open);
    if (palette) {
        PutCharacters<true>(out, state, inverse);
    } else {
        PutCharacters<false>(out, state, inverse);
    }
    out.put(pieces.close);
    out.finish();
}

} // namespace

void formats::WriteAnsi(GeneratorState& state, const GeneratorHost& host, bool palette) {
    WriteFormat(
        state, host,
        [palette](const GeneratorState& at, const GeneratorHost& from) {
            return AnsiPieces(at, from, palette);
        },
        [palette](const auto& at, const auto& pieces, auto& text) {
            PutAnsi(at, pieces, text, palette);
        });
}

namespace {

// The palette's 6x6x6 cube takes these levels on each channel; its grey ramp
// is 8 + 10 i for i in 0..23.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

// The nearest cube level of each channel value, the lower one of a tie. The
// squared distance adds up over the channels, so the nearest of the cube is
// the nearest level on each.
constexpr std::array<std::uint8_t, 256> kNearestLevel = [] {
    std::array<std::uint8_t, 256> nearest{};
    for (int v = 0; v < 256; ++v) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < kCubeLevels.size(); ++i) {
            const int d = kCubeLevels[i] - v;
            const int bestD = kCubeLevels[best] - v;
            if (d * d < bestD * bestD) {
                best = i;
            }
        }
        nearest[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(best);
    }
    return nearest;
}();

// The nearest grey of the ramp for each sum of the three channels: the grey
// distance is 3 (g - mean)^2 plus what does not depend on g, so the sum
// decides it; the lower grey on a tie.
constexpr std::array<std::uint8_t, 766> kNearestGrey = [] {
    std::array<std::uint8_t, 766> nearest{};
    for (int sum = 0; sum < 766; ++sum) {
        int best = 0;
        for (int i = 1; i < 24; ++i) {
            const int d = 3 * (8 + 10 * i) - sum;
            const int bestD = 3 * (8 + 10 * best) - sum;
            if (d * d < bestD * bestD) {
                best = i;
            }
        }
        nearest[static_cast<std::size_t>(sum)] = static_cast<std::uint8_t>(best);
    }
    return nearest;
}();

} // namespace

int NearestAnsi256(int red, int green, int blue) {
    auto distance = [&](int r, int g, int b) {
        return (r - red) * (r - red) + (g - green) * (g - green) + (b - blue) * (b - blue);
    };
    const std::size_t r = kNearestLevel[static_cast<std::size_t>(red)];
    const std::size_t g = kNearestLevel[static_cast<std::size_t>(green)];
    const std::size_t b = kNearestLevel[static_cast<std::size_t>(blue)];
    const int cubeDistance = distance(kCubeLevels[r], kCubeLevels[g], kCubeLevels[b]);
    const int grey = kNearestGrey[static_cast<std::size_t>(red + green + blue)];
    const int level = 8 + 10 * grey;
    // The cube's entries are the lower ones: a tie goes to the cube.
    return distance(level, level, level) < cubeDistance ? 232 + grey
                                                        : 16 + static_cast<int>(36 * r + 6 * g + b);
}

} // namespace honomitsu
