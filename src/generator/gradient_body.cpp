#include "generator/gradient_body.h"

#include "generator/channel_run.h"
#include "generator/generator_state.h"
#include "generator/hex_colour.h"
#include "generator/stop_colours.h"
#include "generator/utf8_code_point.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace honomitsu {

namespace {

// The fixed pieces of a character's tag. They are ASCII, so the UTF-8 body
// takes each unit as one byte.
constexpr char16_t kTagStart[] = u"<font color=\"#";
constexpr char16_t kInverseStyle[] = u"\" style=\"background:#";
constexpr char16_t kTagClose[] = u"\">";
constexpr char16_t kTagEnd[] = u"</font>";
constexpr std::size_t kHexLength = 6;

template <std::size_t N> constexpr std::size_t pieceLength(const char16_t (&)[N]) {
    return N - 1;
}

// Tag text is written through a raw cursor that each helper advances and
// returns: this runs for every position on every keystroke, and the string's
// general append path costs several times more. The cursor stays a local
// value so that the compiler can keep it in a register. Char is char16_t
// for the tags of the window's markup, char for the UTF-8 body.
// The copies are std::copy_n of a fixed count, not memcpy: the hardened
// build's checked memcpy made the tag writer too big to inline, for copies
// whose size is known here anyway.
template <typename Char, std::size_t N>
inline Char* putPiece(Char* out, const char16_t (&piece)[N]) {
    return std::copy_n(piece, N - 1, out);
}

template <typename Char> inline Char* putChannel(Char* out, int value) {
    const HexPair& pair = kHexPairs[static_cast<std::size_t>(value)];
    if constexpr (std::is_same_v<Char, char16_t>) {
        return std::copy_n(pair.data(), 2, out);
    } else {
        out[0] = static_cast<Char>(pair[0]);
        out[1] = static_cast<Char>(pair[1]);
        return out + 2;
    }
}

template <typename Char> inline Char* putHex(Char* out, int red, int green, int blue) {
    out = putChannel(out, red);
    out = putChannel(out, green);
    return putChannel(out, blue);
}

inline char16_t* putText(char16_t* out, const std::u16string& text) {
    if (text.size() == 1) {
        *out = text.front(); // the usual case: one unit
        return out + 1;
    }
    return std::copy(text.begin(), text.end(), out);
}

inline char* putText(char* out, const std::u16string& text) {
    const char16_t* in = text.data();
    const char16_t* const end = in + text.size();
    while (in < end) {
        EncodeUtf8CodePoint(in, end, out);
    }
    return out;
}

template <bool InverseBackground, typename Char>
inline Char* putTag(Char* out, const std::u16string& character, int red, int green, int blue) {
    out = putPiece(out, kTagStart);
    out = putHex(out, red, green, blue);
    if constexpr (InverseBackground) {
        out = putPiece(out, kInverseStyle);
        out = putHex(out, 255 - red, 255 - green, 255 - blue);
    }
    out = putPiece(out, kTagClose);
    out = putText(out, character); // unescaped: the user's own markup stays markup
    return putPiece(out, kTagEnd);
}

// Makes text exactly the six hex digits of a colour.
inline void writeHexText(std::u16string& text, int red, int green, int blue) {
    if (text.size() != kHexLength) {
        text.resize(kHexLength);
    }
    putHex(text.data(), red, green, blue);
}

// The length of a tag whose character takes characterLength units of Char
// (for UTF-8, at most three bytes a UTF-16 unit).
std::size_t tagLength(std::size_t characterLength, bool inverseBackground) {
    std::size_t length = pieceLength(kTagStart) + kHexLength + pieceLength(kTagClose) +
                         characterLength + pieceLength(kTagEnd);
    if (inverseBackground) {
        length += pieceLength(kInverseStyle) + kHexLength;
    }
    return length;
}

// The colour and inverse colour texts of position p, CharTable rows 2 and 4.
inline void writeColourTexts(GeneratorState& state, int p, int red, int green, int blue) {
    writeHexText(state.CharTable(kColourRow, p), red, green, blue);
    writeHexText(state.CharTable(kInverseRow, p), 255 - red, 255 - green, 255 - blue);
}

// Writes the tags of positions 1..n straight into body and into CharTable
// row 3, with the colour texts in rows 2 and 4: body is GradientBody, or
// with Utf8Body set GradientBodyUtf8.
template <bool InverseBackground, typename Body>
void writeTags(GeneratorState& state, int n, Body& body) {
    // Room for each unit of a character: one UTF-16 unit, or up to three bytes.
    constexpr std::size_t perUnit = sizeof(typename Body::value_type) == 1 ? 3 : 1;
    std::size_t bodyLength = 0;
    for (int p = 1; p <= n; ++p) {
        bodyLength += tagLength(perUnit * state.CharTable(kCharRow, p).size(), InverseBackground);
    }
    body.resize(bodyLength);

    auto* at = body.data();
    for (int p = 1; p <= n; ++p) {
        const int red = state.CharChannel(kRed, p);
        const int green = state.CharChannel(kGreen, p);
        const int blue = state.CharChannel(kBlue, p);
        writeColourTexts(state, p, red, green, blue);

        const std::u16string& character = state.CharTable(kCharRow, p);
        std::u16string& tag = state.CharTable(kTagRow, p);
        const std::size_t length = tagLength(character.size(), InverseBackground);
        if (tag.size() != length) {
            tag.resize(length);
        }
        // Writing the few pieces twice is cheaper than copying the tag.
        putTag<InverseBackground>(tag.data(), character, red, green, blue);
        at = putTag<InverseBackground>(at, character, red, green, blue);
    }
    body.resize(static_cast<std::size_t>(at - body.data())); // UTF-8 may take less
}

template <bool InverseBackground> void writeTags(GeneratorState& state, int n) {
    if (state.Utf8Body) {
        writeTags<InverseBackground>(state, n, state.GradientBodyUtf8);
    } else {
        writeTags<InverseBackground>(state, n, state.GradientBody);
    }
}

void writeHexTexts(GeneratorState& state, int n) {
    for (int p = 1; p <= n; ++p) {
        writeColourTexts(state, p, state.CharChannel(kRed, p), state.CharChannel(kGreen, p),
                         state.CharChannel(kBlue, p));
    }
}

} // namespace

void BuildGradientBody(GeneratorState& state, GeneratorHost& host) {
    const int n = state.TextLength;
    if (n == 0) {
        host.setOutputEnabled(false);
        state.GradientBody.clear();
        state.GradientBodyUtf8.clear();
        return;
    }

    host.setOutputEnabled(true);
    if (!state.Mix.isTwoColourRgb()) {
        // Middle stops or another space: the runs between the stops.
        WriteStopColours(state);
    } else {
        for (int channel = kRed; channel <= kBlue; ++channel) {
            const int start = state.ColorTable(channel, kStartRole);
            if (n == 1) {
                // One character takes the start colour; the steps keep their values.
                state.CharChannel(channel, 1) = start;
                continue;
            }
            state.ChannelStep(channel) = RunChannel(start, state.ColorTable(channel, kEndRole), n,
                                                    &state.CharChannel(channel, 1));
        }
    }
    if (!state.Output.isPlainFont()) {
        // Another format writes its own tags; the strip still reads the hex texts.
        if (state.HexTextsRead) {
            writeHexTexts(state, n);
        }
    } else if (state.StyleFlags(kBackgroundSlot) == 1 &&
               state.StyleFlags(kBackgroundModeSlot) == kInverseBackground) {
        writeTags<true>(state, n);
    } else {
        writeTags<false>(state, n);
    }
}

} // namespace honomitsu
