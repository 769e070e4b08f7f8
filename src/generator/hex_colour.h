#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace honomitsu {

/// A colour, each channel 0..255.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

/// The two upper-case hex digits of a channel value.
using HexPair = std::array<char16_t, 2>;

/// The hex digits of every channel value 0..255, so that a channel is
/// written with one lookup: the refresh writes six of them per character.
inline constexpr std::array<HexPair, 256> kHexPairs = [] {
    constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::array<HexPair, 256> pairs{};
    for (std::size_t v = 0; v < pairs.size(); ++v) {
        pairs[v] = {digits[v >> 4], digits[v & 0xF]};
    }
    return pairs;
}();

/// The hex colour text of a colour, RRGGBB in upper case, as the markup and
/// the swatches show it. Each channel is taken as its lowest eight bits.
inline std::u16string HexColourText(const Rgb& colour) {
    std::u16string text;
    for (const int channel : {colour.red, colour.green, colour.blue}) {
        const HexPair& pair = kHexPairs[static_cast<std::size_t>(channel & 0xFF)];
        text.append(pair.begin(), pair.end());
    }
    return text;
}

} // namespace honomitsu
