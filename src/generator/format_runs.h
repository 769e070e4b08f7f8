#pragma once

// What the format writers share: the colour of a position, the runs of
// positions that share one tag, and the wrappers around the whole text.

#include "generator/compose_output.h"
#include "generator/generator_host.h"
#include "generator/generator_state.h"
#include "generator/hex_colour.h"
#include "generator/output_format.h"

#include <array>
#include <string>
#include <string_view>

namespace honomitsu::formats {

inline Rgb ColourAt(const GeneratorState& state, int position) {
    return {state.CharChannel(kRed, position), state.CharChannel(kGreen, position),
            state.CharChannel(kBlue, position)};
}

inline Rgb Inverse(const Rgb& colour) {
    return {255 - colour.red, 255 - colour.green, 255 - colour.blue};
}

inline bool SameColour(const Rgb& a, const Rgb& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The ASCII space and the ideographic space: blank in any colour.
inline bool IsSpace(const std::u16string& text) {
    return text == u" " || text == u"\u3000";
}

// Calls put(first, last, coloured) for each run of positions that share one
// colour tag, in order. Without the shortening switches every position is a
// run of its own; with bare spaces a row of spaces is one uncoloured run; with
// merging, neighbours of equal colour are one run.
template <class Put> void ForEachRun(const GeneratorState& state, Put&& put) {
    const OutputOptions& options = state.Output;
    const int n = state.TextLength;
    auto bare = [&](int p) { return options.bareSpaces && IsSpace(state.CharTable(kCharRow, p)); };
    for (int first = 1; first <= n;) {
        int last = first;
        const bool uncoloured = bare(first);
        if (uncoloured) {
            while (last < n && bare(last + 1)) {
                ++last;
            }
        } else if (options.merge) {
            const Rgb colour = ColourAt(state, first);
            while (last < n && !bare(last + 1) && SameColour(ColourAt(state, last + 1), colour)) {
                ++last;
            }
        }
        put(first, last, !uncoloured);
        first = last + 1;
    }
}

inline void AppendHex(std::u16string& out, const Rgb& colour) {
    for (const int channel : {colour.red, colour.green, colour.blue}) {
        const HexPair& pair = kHexPairs[static_cast<std::size_t>(channel)];
        out.append(pair.begin(), pair.end());
    }
}

inline void AppendDecimal(std::u16string& out, int value) {
    const std::string digits = std::to_string(value);
    out.append(digits.begin(), digits.end());
}

inline void AppendAscii(std::u16string& out, std::string_view text) {
    out.append(text.begin(), text.end());
}

// The text of positions first..last as it stands: the markup formats keep the
// user's own characters, markup included.
inline void AppendTexts(std::u16string& out, const GeneratorState& state, int first, int last) {
    for (int p = first; p <= last; ++p) {
        out += state.CharTable(kCharRow, p);
    }
}

// Wrappers around the whole text, added innermost first: each one added later
// encloses the ones before it, as the font markup nests its tags.
class Wrapping {
  public:
    void add(std::u16string_view open, std::u16string_view close) {
        open_.insert(0, open);
        close_ += close;
    }
    [[nodiscard]] const std::u16string& open() const { return open_; }
    [[nodiscard]] const std::u16string& close() const { return close_; }

  private:
    std::u16string open_;
    std::u16string close_;
};

inline bool On(const GeneratorState& state, int slot) {
    return state.StyleFlags(slot) == 1;
}

inline bool FixedBackground(const GeneratorState& state) {
    return On(state, kBackgroundSlot) && state.StyleFlags(kBackgroundModeSlot) == kFixedBackground;
}

inline bool InverseBackground(const GeneratorState& state) {
    return On(state, kBackgroundSlot) &&
           state.StyleFlags(kBackgroundModeSlot) == kInverseBackground;
}

// The link the output carries: the link box's text while the switch is on;
// none for an empty box, as the font markup has it.
inline std::u16string LinkOf(const GeneratorState& state, const GeneratorHost& host) {
    return On(state, kLinkSlot) ? host.linkText() : std::u16string();
}

// The fixed background as a colour, from the hex text the markup formats write.
inline Rgb BackgroundOf(const GeneratorHost& host) {
    const std::u16string hex = FixedBackgroundHex(host);
    auto digit = [&](std::size_t at) {
        const char16_t c = at < hex.size() ? hex[at] : u'0';
        return c >= u'A' && c <= u'F'   ? c - u'A' + 10
               : c >= u'a' && c <= u'f' ? c - u'a' + 10
               : c >= u'0' && c <= u'9' ? c - u'0'
                                        : 0;
    };
    auto channel = [&](std::size_t at) { return digit(at) * 16 + digit(at + 1); };
    return {channel(0), channel(2), channel(4)};
}

inline void AddDecorations(Wrapping& wrapping, const GeneratorState& state,
                           const std::array<std::u16string_view, 4>& open,
                           const std::array<std::u16string_view, 4>& close) {
    for (int slot = kBoldSlot; slot <= kStrikeSlot; ++slot) {
        if (On(state, slot)) {
            wrapping.add(open[static_cast<std::size_t>(slot - 1)],
                         close[static_cast<std::size_t>(slot - 1)]);
        }
    }
}

// One writer per format: each writes the whole output into OutputText.
void WriteSpan(GeneratorState& state, const GeneratorHost& host);
void WriteBBCode(GeneratorState& state, const GeneratorHost& host);
void WriteMiniMessage(GeneratorState& state, const GeneratorHost& host);
void WriteMinecraft(GeneratorState& state);
void WriteAnsi(GeneratorState& state, const GeneratorHost& host, bool palette);
void WriteJson(GeneratorState& state, const GeneratorHost& host);

} // namespace honomitsu::formats
