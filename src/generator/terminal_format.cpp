#include "generator/format_runs.h"
#include "generator/format_writer.h"

#include <array>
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
void AppendTerminalText(std::u16string& out, const std::u16string& text) {
    for (const char16_t unit : text) {
        if (unit < 0x20) {
            out += static_cast<char16_t>(0x2400 + unit);
        } else if (unit == 0x7F) {
            out += u'\u2421';
        } else if (unit >= 0x80 && unit <= 0x9F) {
            continue;
        } else {
            out += unit;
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

} // namespace

void formats::WriteAnsi(GeneratorState& state, const GeneratorHost& host, bool palette) {
    std::u16string& out = state.OutputText;
    out.clear();
    if (state.TextLength == 0) {
        return; // nothing shown, nothing to reset
    }
    const std::u16string link = LinkOf(state, host);
    if (!link.empty()) {
        out += kEscape;
        out += u"]8;;" + TerminalLink(link);
        out += kEscape;
        out += u'\\';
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
        out += kEscape;
        out += u'[' + modes + u'm';
    }

    const bool inverse = InverseBackground(state);
    ForEachRun(state, [&](int first, int last, bool coloured) {
        if (coloured) {
            const Rgb colour = ColourAt(state, first);
            out += kEscape;
            out += u'[';
            AppendSgrColour(out, 38, colour, palette);
            if (inverse) {
                out += u';';
                AppendSgrColour(out, 48, Inverse(colour), palette);
            }
            out += u'm';
        }
        for (int p = first; p <= last; ++p) {
            AppendTerminalText(out, state.CharTable(kCharRow, p));
        }
    });

    if (!link.empty()) {
        out += kEscape;
        out += u"]8;;";
        out += kEscape;
        out += u'\\';
    }
    out += kEscape;
    out += u"[0m"; // the terminal as it was before
}

int NearestAnsi256(int red, int green, int blue) {
    constexpr std::array<int, 6> levels = {0, 95, 135, 175, 215, 255};
    auto distance = [&](int r, int g, int b) {
        return (r - red) * (r - red) + (g - green) * (g - green) + (b - blue) * (b - blue);
    };
    int best = 16;
    int bestDistance = distance(0, 0, 0);
    for (int entry = 17; entry <= 255; ++entry) {
        int r = 0;
        int g = 0;
        int b = 0;
        if (entry <= 231) {
            const int cube = entry - 16;
            r = levels[static_cast<std::size_t>(cube / 36)];
            g = levels[static_cast<std::size_t>(cube / 6 % 6)];
            b = levels[static_cast<std::size_t>(cube % 6)];
        } else {
            r = g = b = 8 + 10 * (entry - 232);
        }
        if (const int d = distance(r, g, b); d < bestDistance) {
            best = entry;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace honomitsu
