#include "generator/colour_stops.h"
#include "generator/format_runs.h"
#include "generator/format_writer.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace honomitsu {

using namespace formats;

// JSON.

namespace {

// A JSON string of the text through the raw writer: at most six units out
// for each unit in, and the two quotes. NEL and the line and paragraph
// separators are line ends to many readers of lines (Python's splitlines):
// escaped, the object stays one line for all of them.
template <typename Char> void PutJsonString(RawWriter<Char>& out, const std::u16string& text) {
    constexpr char16_t digits[] = u"0123456789abcdef";
    out.unit(u'"');
    const char16_t* in = text.data();
    const char16_t* const end = in + text.size();
    while (in < end) {
        const char16_t unit = *in;
        // Most units are none of the escaped ones: two tests for them.
        if (unit < 0x2028 ? unit >= 0x20 && unit != u'"' && unit != u'\\' && unit != 0x85
                          : unit > 0x2029) {
            out.character(in, end);
            continue;
        }
        ++in;
        out.unit(u'\\');
        switch (unit) {
        case u'"':
        case u'\\':
            out.unit(unit);
            break;
        case u'\b':
            out.unit(u'b');
            break;
        case u'\f':
            out.unit(u'f');
            break;
        case u'\n':
            out.unit(u'n');
            break;
        case u'\r':
            out.unit(u'r');
            break;
        case u'\t':
            out.unit(u't');
            break;
        default:
            out.unit(u'u');
            for (const int shift : {12, 8, 4, 0}) {
                out.unit(digits[(unit >> shift) & 0xF]);
            }
        }
    }
    out.unit(u'"');
}

// The same for a text of the switches (the link), into a piece.
void AppendJsonString(std::u16string& out, const std::u16string& text) {
    std::u16string quoted;
    RawWriter<char16_t> writer(quoted, 6 * text.size() + 2);
    PutJsonString(writer, text);
    writer.finish();
    out += quoted;
}

void AppendJsonColour(std::u16string& out, const Rgb& colour) {
    out += u"\"#";
    AppendHex(out, colour);
    out += u'"';
}

void AppendJsonBool(std::u16string& out, std::string_view key, bool value) {
    out += u'"';
    AppendAscii(out, key);
    out += value ? u"\":true," : u"\":false,";
}

// The part before the characters, the same for every text under the same
// switches; perRun holds the fixed background's hex digits, if chosen.
FormatPieces<char16_t> JsonPieces(const GeneratorState& state, const GeneratorHost& host) {
    FormatPieces<char16_t> pieces;
    std::u16string& out = pieces.open;
    out = u"{\"switches\":{";
    AppendJsonBool(out, "bold", On(state, kBoldSlot));
    AppendJsonBool(out, "italic", On(state, kItalicSlot));
    AppendJsonBool(out, "underline", On(state, kUnderlineSlot));
    AppendJsonBool(out, "strike", On(state, kStrikeSlot));
    out += u"\"size\":";
    out += On(state, kSizeSlot) ? state.SizeText : std::u16string(u"null");
    out += u",\"background\":";
    if (FixedBackground(state)) {
        const Rgb background = BackgroundOf(host);
        out += u"{\"mode\":\"fixed\",\"colour\":";
        AppendJsonColour(out, background);
        out += u'}';
        AppendHex(pieces.perRun, background);
    } else if (InverseBackground(state)) {
        out += u"{\"mode\":\"inverse\"}";
    } else {
        out += u"null";
    }
    out += u",\"link\":";
    if (const std::u16string link = LinkOf(state, host); !link.empty()) {
        AppendJsonString(out, link);
    } else {
        out += u"null";
    }
    // Every stop at its place along the gradient, a spread one's resolved.
    const ColourStops stops = StopsOf(state);
    const std::vector<StopPlace> places = ResolvePlaces(stops.mix);
    out += u"},\"stops\":[";
    for (std::size_t i = 0; i < places.size(); ++i) {
        out += i == 0 ? u"{\"colour\":" : u",{\"colour\":";
        AppendJsonColour(out, i == 0                   ? stops.start
                              : i + 1 == places.size() ? stops.end
                                                       : stops.mix.middle[i - 1].colour);
        out += u",\"position\":";
        AppendAscii(out, PercentText(places[i]));
        out += u'}';
    }
    out += u"],\"space\":\"";
    AppendAscii(out, MixSpaceName(stops.mix.space));
    if (HasHue(stops.mix.space)) {
        out += u"\",\"hue\":\"";
        AppendAscii(out, HueDirectionName(stops.mix.hue));
    }
    out += u"\",\"characters\":[";
    pieces.close = u"]}";
    return pieces;
}

template <typename Char>
void PutJson(const GeneratorState& state, const FormatPieces<Char>& pieces,
             std::basic_string<Char>& text) {
    constexpr std::u16string_view key = u",{\"text\":";
    constexpr char16_t colourKey[] = u",\"colour\":\"#";
    constexpr char16_t backgroundKey[] = u"\",\"background\":\"#";
    const bool fixed = FixedBackground(state);
    const bool anyBackground = fixed || InverseBackground(state);
    const std::size_t perCharacter =
        key.size() + 2 + PieceLength(colourKey) + 6 + PieceLength(backgroundKey) + 6 + 2;
    // Six units out for an escaped unit in; in UTF-8 any other takes three.
    RawWriter<Char> out(text, pieces.open.size() + pieces.close.size() +
                                  perCharacter * static_cast<std::size_t>(state.TextLength) +
                                  6 * TextUnits(state));
    out.put(pieces.open);
    for (int p = 1; p <= state.TextLength; ++p) {
        const Rgb colour = ColourAt(state, p);
        out.ascii(p == 1 ? key.substr(1) : key);
        PutJsonString(out, state.CharTable(kCharRow, p));
        out.put(colourKey);
        out.hex(colour);
        if (anyBackground) {
            out.put(backgroundKey);
            if (fixed) {
                out.put(pieces.perRun);
            } else {
                out.hex(Inverse(colour));
            }
        }
        out.put(u"\"}");
    }
    out.put(pieces.close);
    out.finish();
}

} // namespace

void formats::WriteJson(GeneratorState& state, const GeneratorHost& host) {
    WriteFormat(state, host, JsonPieces,
                [](const auto& at, const auto& pieces, auto& text) { PutJson(at, pieces, text); });
}

} // namespace honomitsu
