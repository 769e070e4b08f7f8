#include "generator/palettes.h"

#include <vector>

namespace honomitsu {

namespace {

constexpr Rgb hex(unsigned value) {
    return {static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xFF),
            static_cast<int>(value & 0xFF)};
}

// Stops spread evenly between the two ends.
ColourStops even(unsigned start, std::vector<unsigned> middle, unsigned end, MixSpace space,
                 HueDirection hue = HueDirection::Shorter) {
    ColourStops stops{hex(start), hex(end), {{}, space, hue}};
    for (const unsigned colour : middle) {
        stops.mix.middle.push_back({hex(colour), std::nullopt});
    }
    return stops;
}

std::vector<Palette> makePalettes() {
    return {
        // The seven colours of the bow; neighbours lie close in hue, so HSV
        // keeps each one bright.
        {"rainbow", u"虹",
         even(0xFF0000, {0xFF7F00, 0xFFFF00, 0x00C800, 0x0064FF, 0x4B00B4}, 0x8F00FF,
              MixSpace::Hsv)},
        // From the sun's gold through its red into the evening's violet.
        {"sunset", u"夕焼け",
         even(0xFFD36E, {0xFF8C42, 0xE8475F, 0x9C2F7A}, 0x3D1E6D, MixSpace::Oklab)},
        // From foam on the shore to the deep water.
        {"sea", u"海", even(0xB2EBF2, {0x4FC3F7, 0x0288D1}, 0x0D3B66, MixSpace::Oklab)},
        // Pale petals with a deeper pink at their heart.
        {"cherry-blossom", u"桜", even(0xFDE7EF, {0xF9B4C9, 0xE87A9F}, 0xFBD3E0, MixSpace::Oklch)},
        // Young leaves in the sun to the shade under them.
        {"fresh-green", u"新緑", even(0xE3F4B8, {0xA6D96A, 0x5BAE47}, 0x2E7D32, MixSpace::Oklab)},
        // The flame from its pale core to its dark red tips.
        {"fire", u"炎", even(0xFFF4A3, {0xFFC107, 0xFF6D00, 0xD62828}, 0x6A040F, MixSpace::Oklch)},
        // A gleam across old gold, as on metal.
        {"gold", u"金", even(0x8A6417, {0xD4AF37, 0xFFF1B5, 0xD4AF37}, 0x8A6417, MixSpace::Oklab)},
        // Soft colours of one lightness, mixed where lightness stays even.
        {"pastel", u"パステル",
         even(0xFFB3BA, {0xFFDFBA, 0xFFFFBA, 0xBAFFC9}, 0xBAE1FF, MixSpace::Oklch)},
        // Tubes of light: pink, violet, cyan and green at full strength.
        {"neon", u"ネオン", even(0xFF2A9E, {0xA100FF, 0x00E5FF}, 0x39FF14, MixSpace::Oklch)},
        // The night sky's green curtain turning violet.
        {"aurora", u"オーロラ", even(0x00FFA3, {0x03E1FF, 0x3B5BDB}, 0xC21FFF, MixSpace::Oklch)},
    };
}

} // namespace

std::span<const Palette> Palettes() {
    static const std::vector<Palette> palettes = makePalettes();
    return palettes;
}

const Palette* FindPalette(std::string_view name) {
    for (const Palette& palette : Palettes()) {
        if (palette.name == name) {
            return &palette;
        }
    }
    return nullptr;
}

} // namespace honomitsu
