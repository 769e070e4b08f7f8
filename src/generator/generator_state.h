#pragma once

#include "generator/colour_stops.h"
#include "generator/format_pieces.h"
#include "generator/output_format.h"
#include "generator/stop_colours.h"

#include <array>
#include <cassert>
#include <optional>
#include <string>
#include <type_traits>

namespace honomitsu {

/// Positions the input can hold: one per character as the user sees it.
inline constexpr int kMaxPositions = 255;

// Rows of CharTable.
inline constexpr int kCharRow = 1;    // the character itself
inline constexpr int kColourRow = 2;  // RRGGBB
inline constexpr int kTagRow = 3;     // the complete font tag
inline constexpr int kInverseRow = 4; // RRGGBB of the inverse colour

// Channels of CharChannel, ChannelStep and ColorTable.
inline constexpr int kRed = 1;
inline constexpr int kGreen = 2;
inline constexpr int kBlue = 3;

// Roles of ColorTable.
inline constexpr int kStartRole = 1;
inline constexpr int kEndRole = 2;
inline constexpr int kBackgroundRole = 3;

// Slots of StyleFlags. Slots 1..7 hold 0 or 1; the mode slot 0, 1 or 2.
inline constexpr int kBoldSlot = 1;
inline constexpr int kItalicSlot = 2;
inline constexpr int kUnderlineSlot = 3;
inline constexpr int kStrikeSlot = 4;
inline constexpr int kLinkSlot = 5;
inline constexpr int kSizeSlot = 6;
inline constexpr int kBackgroundSlot = 7;
inline constexpr int kBackgroundModeSlot = 8;

inline constexpr int kFixedBackground = 1;   // one colour behind the whole text
inline constexpr int kInverseBackground = 2; // each character's inverse behind it

/// Everything the generator knows. One instance lives as long as the window.
/// The tables are fixed in size and indexed from 1, as the user's world counts.
class GeneratorState {
  public:
    int TextLength = 0;
    std::u16string SizeText;
    std::u16string GradientBody;
    std::u16string OpenTags;
    std::u16string CloseTags;
    std::u16string OutputText;
    std::u16string VersionText;
    std::u16string WindowCaption;
    std::u16string DocHead;
    std::u16string DocBodyOpen;
    std::u16string DocTail;
    std::u16string TitleLine;
    std::u16string DocContent;
    std::u16string ScratchText;

    /// The format the output is written in, and its shortening switches.
    OutputOptions Output;

    /// For the command line's batch, which writes UTF-8: the markup is
    /// written as UTF-8 by the generator itself and OutputText stays empty.
    /// The font markup is left in its pieces (OutputInUtf8Pieces), its body
    /// in GradientBodyUtf8; every other format's output is OutputTextUtf8.
    /// The window leaves it off.
    bool Utf8Body = false;
    std::string GradientBodyUtf8;
    std::u8string OutputTextUtf8; // char8_t, so that its writer's stores alias nothing

    /// Whether anything reads the hex texts of CharTable rows 2 and 4: the
    /// window's preview strip does. The batch, which shows no strip, clears
    /// it, and the formats other than font then leave the rows as they are.
    bool HexTextsRead = true;

    /// Set where the switches stay as they are from one refresh to the next
    /// (the batch): the pieces of a format that depend only on them (its
    /// wrappers, JSON's switches and stops) are made at the first refresh
    /// and kept. The window leaves it off and has them made every time.
    bool KeepFormatPieces = false;
    std::optional<FormatPieces<char16_t>> KeptPiecesUtf16;
    std::optional<FormatPieces<char8_t>> KeptPiecesUtf8;
    template <typename Char> std::optional<FormatPieces<Char>>& KeptPieces() {
        if constexpr (std::is_same_v<Char, char8_t>) {
            return KeptPiecesUtf8;
        } else {
            return KeptPiecesUtf16;
        }
    }

    /// The middle stops and the colour space, beside ColorTable's start and
    /// end (StopsOf and SetStops take them together).
    ColourMix Mix;

    /// The colours of the last stops and length, which the refresh reuses.
    StopColourCache StopColours;

    std::u16string& CharTable(int row, int position) {
        return charTable_[index(position, kMaxPositions)][index(row, 4)];
    }
    const std::u16string& CharTable(int row, int position) const {
        return charTable_[index(position, kMaxPositions)][index(row, 4)];
    }
    int& CharChannel(int channel, int position) {
        return charChannel_[index(channel, 3)][index(position, kMaxPositions)];
    }
    int CharChannel(int channel, int position) const {
        return charChannel_[index(channel, 3)][index(position, kMaxPositions)];
    }
    float& ChannelStep(int channel) { return channelStep_[index(channel, 3)]; }
    float ChannelStep(int channel) const { return channelStep_[index(channel, 3)]; }
    int& ColorTable(int channel, int role) {
        return colorTable_[index(channel, 3)][index(role, 3)];
    }
    int ColorTable(int channel, int role) const {
        return colorTable_[index(channel, 3)][index(role, 3)];
    }
    int& StyleFlags(int slot) { return styleFlags_[index(slot, 8)]; }
    int StyleFlags(int slot) const { return styleFlags_[index(slot, 8)]; }
    int& HexDigits(int digit) { return hexDigits_[index(digit, 6)]; }
    int HexDigits(int digit) const { return hexDigits_[index(digit, 6)]; }
    std::u16string& PickedHex(int channel) { return pickedHex_[index(channel, 3)]; }
    const std::u16string& PickedHex(int channel) const { return pickedHex_[index(channel, 3)]; }

  private:
    static std::size_t index(int oneBased, int count) {
        assert(oneBased >= 1 && oneBased <= count);
        (void)count;
        return static_cast<std::size_t>(oneBased - 1);
    }

    // Position-major, so that the four texts of a position lie together.
    std::array<std::array<std::u16string, 4>, kMaxPositions> charTable_{};
    std::array<std::array<int, kMaxPositions>, 3> charChannel_{};
    std::array<float, 3> channelStep_{};
    std::array<std::array<int, 3>, 3> colorTable_{};
    std::array<int, 8> styleFlags_{};
    std::array<int, 6> hexDigits_{};
    std::array<std::u16string, 3> pickedHex_{};
};

} // namespace honomitsu
