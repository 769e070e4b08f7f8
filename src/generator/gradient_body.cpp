#include "generator/gradient_body.h"

#include "generator/channel_run.h"
#include "generator/generator_state.h"
#include "generator/hex_colour.h"
#include "generator/stop_colours.h"

#include <algorithm>
#include <array>

namespace honomitsu {

namespace {

// The fixed pieces of a character's tag.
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
// value so that the compiler can keep it in a register.
// The copies are std::copy_n of a fixed count, not memcpy: the hardened
// build's checked memcpy made the tag writer too big to inline, for copies
// whose size is known here anyway.
template <std::size_t N> char16_t* putPiece(char16_t* out, const char16_t (&piece)[N]) {
    return std::copy_n(piece, N - 1, out);
}

char16_t* putChannel(char16_t* out, int value) {
    return std::copy_n(kHexPairs[static_cast<std::size_t>(value)].data(), 2, out);
}

char16_t* putHex(char16_t* out, int red, int green, int blue) {
    out = putChannel(out, red);
    out = putChannel(out, green);
    return putChannel(out, blue);
}

char16_t* putText(char16_t* out, const std::u16string& text) {
    if (text.size() == 1) {
        *out = text.front(); // the usual case: one unit
        return out + 1;
    }
    return std::copy(text.begin(), text.end(), out);
}

template <bool InverseBackground>
char16_t* putTag(char16_t* out, const std::u16string& character, int red, int green, int blue) {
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
void writeHexText(std::u16string& text, int red, int green, int blue) {
    if (text.size() != kHexLength) {
        text.resize(kHexLength);
    }
    putHex(text.data(), red, green, blue);
}

std::size_t tagLength(std::size_t characterLength, bool inverseBackground) {
    std::size_t length = pieceLength(kTagStart) + kHexLength + pieceLength(kTagClose) +
                         characterLength + pieceLength(kTagEnd);
    if (inverseBackground) {
        length += pieceLength(kInverseStyle) + kHexLength;
    }
    return length;
}

// The colour and inverse colour texts of position p, CharTable rows 2 and 4.
void writeColourTexts(GeneratorState& state, int p, int red, int green, int blue) {
    writeHexText(state.CharTable(kColourRow, p), red, green, blue);
    writeHexText(state.CharTable(kInverseRow, p), 255 - red, 255 - green, 255 - blue);
}

// Writes the tags of positions 1..n straight into GradientBody and into
// CharTable row 3, with the colour texts in rows 2 and 4.
template <bool InverseBackground> void writeTags(GeneratorState& state, int n) {
    std::size_t bodyLength = 0;
    for (int p = 1; p <= n; ++p) {
        bodyLength += tagLength(state.CharTable(kCharRow, p).size(), InverseBackground);
    }
    state.GradientBody.resize(bodyLength);

    char16_t* body = state.GradientBody.data();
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
        body = putTag<InverseBackground>(body, character, red, green, blue);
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
        writeHexTexts(state, n);
    } else if (state.StyleFlags(kBackgroundSlot) == 1 &&
               state.StyleFlags(kBackgroundModeSlot) == kInverseBackground) {
        writeTags<true>(state, n);
    } else {
        writeTags<false>(state, n);
    }
}

} // namespace honomitsu
