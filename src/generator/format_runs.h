#pragma once

// What the format writers share: the colour of a position, the runs of
// positions that share one tag, and the wrappers around the whole text.

#include "generator/compose_output.h"
#include "generator/generator_host.h"
#include "generator/generator_state.h"
#include "generator/hex_colour.h"
#include "generator/output_format.h"
#include "generator/utf8_code_point.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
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
    return text.size() == 1 && (text.front() == u' ' || text.front() == u'\u3000');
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

// The decimal digits of every value 0..255, left-aligned.
struct DecimalText {
    std::array<char16_t, 3> digits;
    std::size_t length;
};
inline constexpr std::array<DecimalText, 256> kDecimalTexts = [] {
    std::array<DecimalText, 256> texts{};
    for (std::size_t v = 0; v < texts.size(); ++v) {
        const auto digit = [](std::size_t d) { return static_cast<char16_t>(u'0' + d); };
        texts[v] = v >= 100  ? DecimalText{{digit(v / 100), digit(v / 10 % 10), digit(v % 10)}, 3}
                   : v >= 10 ? DecimalText{{digit(v / 10), digit(v % 10), u'0'}, 2}
                             : DecimalText{{digit(v), u'0', u'0'}, 1};
    }
    return texts;
}();

// Writes through a raw cursor into a string made long enough beforehand,
// then cut to what was written: the string's own append checks its room on
// every piece, and a refresh runs on every keystroke. most must be at least
// what is written; the room beyond it is given back by finish(). Char is
// char16_t for the window's output; char8_t for the batch's UTF-8 (a store
// through a char may change any object, the cursor included, so that the
// cursor would be read back after every byte), or char where the UTF-8 goes
// into a std::string (the shortened font body). The fixed
// pieces are ASCII and take one unit either way, the user's characters are
// encoded as they are written.
template <typename Char> class RawWriter {
  public:
    using String = std::basic_string<Char>;
    using View = std::basic_string_view<Char>;

    /// The most units of Char one UTF-16 unit of text takes: in UTF-8 a
    /// BMP character's three bytes (a pair's four bytes are two units).
    static constexpr std::size_t kUnitRoom = sizeof(Char) == 1 ? 3 : 1;

    RawWriter(String& out, std::size_t most) : out_(out) {
        out_.resize(most);
        at_ = out_.data();
    }
    RawWriter(const RawWriter&) = delete;
    RawWriter& operator=(const RawWriter&) = delete;
    ~RawWriter() = default;

    /// A fixed ASCII piece.
    template <std::size_t N> void put(const char16_t (&piece)[N]) {
        at_ = std::copy_n(piece, N - 1, at_);
    }
    /// A fixed ASCII piece whose length is known at run time.
    void ascii(std::u16string_view piece) { at_ = std::copy(piece.begin(), piece.end(), at_); }
    /// Text already in Char: the pieces a format makes once from the switches.
    void put(View text) { at_ = std::copy(text.begin(), text.end(), at_); }
    /// One of the user's characters, as it stands.
    void put(const std::u16string& text) {
        if (text.size() == 1 && (sizeof(Char) == 2 || text.front() < 0x80)) {
            *at_++ = static_cast<Char>(text.front()); // the usual character: one unit
            return;
        }
        const char16_t* in = text.data();
        const char16_t* const end = in + text.size();
        while (in < end) {
            character(in, end);
        }
    }
    /// The code point of the text at in, moving in past it: one unit copied,
    /// or in UTF-8 a surrogate pair's four bytes.
    void character(const char16_t*& in, const char16_t* end) {
        if constexpr (sizeof(Char) == 2) {
            (void)end;
            *at_++ = *in++;
        } else {
            EncodeUtf8CodePoint(in, end, at_);
        }
    }
    /// A character of the BMP that stands for another, as a control picture does.
    void character(char16_t c) {
        const char16_t* in = &c;
        character(in, in + 1);
    }
    /// One ASCII unit.
    void unit(char16_t c) { *at_++ = static_cast<Char>(c); }
    void hex(const Rgb& colour) {
        for (const int channel : {colour.red, colour.green, colour.blue}) {
            const HexPair& pair = kHexPairs[static_cast<std::size_t>(channel)];
            at_[0] = static_cast<Char>(pair[0]);
            at_[1] = static_cast<Char>(pair[1]);
            at_ += 2;
        }
    }
    // A value 0..255 in decimal, as SGR parameters take it: three digits
    // copied, the cursor moved past those the value has. The room counted
    // for a value is always three.
    void decimal(int value) {
        const DecimalText& text = kDecimalTexts[static_cast<std::size_t>(value)];
        at_[0] = static_cast<Char>(text.digits[0]);
        at_[1] = static_cast<Char>(text.digits[1]);
        at_[2] = static_cast<Char>(text.digits[2]);
        at_ += text.length;
    }
    void finish() { out_.resize(static_cast<std::size_t>(at_ - out_.data())); }

  private:
    String& out_;
    Char* at_ = nullptr;
};

// The UTF-16 units of the characters of positions 1..TextLength.
inline std::size_t TextUnits(const GeneratorState& state) {
    std::size_t units = 0;
    for (int p = 1; p <= state.TextLength; ++p) {
        units += state.CharTable(kCharRow, p).size();
    }
    return units;
}

template <std::size_t N> constexpr std::size_t PieceLength(const char16_t (&)[N]) {
    return N - 1;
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
template <typename Char>
inline void PutTexts(RawWriter<Char>& out, const GeneratorState& state, int first, int last) {
    for (int p = first; p <= last; ++p) {
        out.put(state.CharTable(kCharRow, p));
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

// The pieces of the switches in the writer's Char: UTF-16 as made, or
// encoded as UTF-8.
inline void EncodePieces(const FormatPieces<char16_t>& made, FormatPieces<char16_t>& out) {
    out = made;
}
inline void EncodePieces(const FormatPieces<char16_t>& made, FormatPieces<char8_t>& out) {
    const auto encode = [](const std::u16string& text, std::u8string& utf8) {
        utf8.resize(3 * text.size()); // three bytes a unit at most
        char8_t* at = utf8.data();
        const char16_t* in = text.data();
        const char16_t* const end = in + text.size();
        while (in < end) {
            EncodeUtf8CodePoint(in, end, at);
        }
        utf8.resize(static_cast<std::size_t>(at - utf8.data()));
    };
    encode(made.open, out.open);
    encode(made.close, out.close);
    encode(made.perRun, out.perRun);
}

// The pieces for a writer of Char: made by makePieces(state, host) at every
// refresh, as the window's switches may have changed since the last, or
// with KeepFormatPieces set made once and kept.
template <typename Char, class MakePieces>
const FormatPieces<Char>& PiecesFor(GeneratorState& state, const GeneratorHost& host,
                                    MakePieces& makePieces) {
    std::optional<FormatPieces<Char>>& kept = state.KeptPieces<Char>();
    if (!kept || !state.KeepFormatPieces) {
        EncodePieces(makePieces(state, host), kept.emplace());
    }
    return *kept;
}

// Writes a format's output: writeBody(state, pieces, out) is a generic
// writer of either Char, out is OutputText, or with Utf8Body set
// OutputTextUtf8.
template <class MakePieces, class WriteBody>
void WriteFormat(GeneratorState& state, const GeneratorHost& host, MakePieces&& makePieces,
                 WriteBody&& writeBody) {
    if (state.Utf8Body) {
        writeBody(state, PiecesFor<char8_t>(state, host, makePieces), state.OutputTextUtf8);
    } else {
        writeBody(state, PiecesFor<char16_t>(state, host, makePieces), state.OutputText);
    }
}

// One writer per format: each writes the whole output into OutputText, or
// with Utf8Body set into OutputTextUtf8.
void WriteSpan(GeneratorState& state, const GeneratorHost& host);
void WriteBBCode(GeneratorState& state, const GeneratorHost& host);
void WriteMiniMessage(GeneratorState& state, const GeneratorHost& host);
void WriteMinecraft(GeneratorState& state, const GeneratorHost& host);
void WriteAnsi(GeneratorState& state, const GeneratorHost& host, bool palette);
void WriteJson(GeneratorState& state, const GeneratorHost& host);

} // namespace honomitsu::formats
