/*
 * Turns a gradient's stops into places along a text and converts them to and from typed and
 * written forms. Stops travel between GeneratorState and a ColourStops value, which can be
 * reversed as a whole. Positions stay integers throughout: typed percentages become hundredths,
 * ResolvePlaces gives each stop an exact fraction, and PositionOf and PercentText round that
 * fraction once, at the end, so floating-point error cannot shift a stop.
 */
#include "generator/colour_stops.h"

#include "generator/generator_state.h"
#include "generator/switches.h"

#include <algorithm>
#include <array>

namespace honomitsu {

namespace {

struct SpaceName {
    MixSpace space;
    std::string_view name;
};
// Serves the lookups in both directions, so a written name reads back as the same space. A space
// without an entry here would get an empty name.
constexpr std::array<SpaceName, 5> kSpaceNames = {{
    {MixSpace::Rgb, "rgb"},
    {MixSpace::Hsl, "hsl"},
    {MixSpace::Hsv, "hsv"},
    {MixSpace::Oklab, "oklab"},
    {MixSpace::Oklch, "oklch"},
}};

Rgb colourOf(const GeneratorState& state, int role) {
    return {state.ColorTable(kRed, role), state.ColorTable(kGreen, role),
            state.ColorTable(kBlue, role)};
}

// p / q for p >= 0, q > 0, to the nearest integer, halves to even.
std::int64_t roundedQuotient(std::int64_t p, std::int64_t q) {
    const std::int64_t whole = p / q;
    const std::int64_t twiceRest = 2 * (p % q);
    // Comparing twice the rest with q finds the half without fractions: 5/2 stays 2 because 2 is
    // even, 7/2 goes from 3 up to 4.
    if (twiceRest > q || (twiceRest == q && whole % 2 != 0)) {
        return whole + 1;
    }
    return whole;
}

} // namespace

ColourStops StopsOf(const GeneratorState& state) {
    return {colourOf(state, kStartRole), colourOf(state, kEndRole), state.Mix};
}

void SetStops(GeneratorState& state, const ColourStops& stops) {
    SetColour(state, kStartRole, stops.start);
    SetColour(state, kEndRole, stops.end);
    state.Mix = stops.mix;
}

ColourStops Swapped(const ColourStops& stops) {
    ColourStops swapped = stops;
    std::swap(swapped.start, swapped.end);
    std::reverse(swapped.mix.middle.begin(), swapped.mix.middle.end());
    // Mirroring follows the reversal so that positions still ascend: 20 % and 70 % become 30 % and
    // 80 %. Stops without a position keep none and are spread again later.
    for (MiddleStop& stop : swapped.mix.middle) {
        if (stop.position) {
            stop.position = kWholeRun - *stop.position;
        }
    }
    return swapped;
}

bool HasHue(MixSpace space) {
    return space == MixSpace::Hsl || space == MixSpace::Hsv || space == MixSpace::Oklch;
}

std::string_view MixSpaceName(MixSpace space) {
    for (const SpaceName& entry : kSpaceNames) {
        if (entry.space == space) {
            return entry.name;
        }
    }
    return {};
}

std::string_view HueDirectionName(HueDirection hue) {
    return hue == HueDirection::Longer ? "longer" : "shorter";
}

std::optional<MixSpace> FindMixSpace(std::string_view name) {
    for (const SpaceName& entry : kSpaceNames) {
        if (entry.name == name) {
            return entry.space;
        }
    }
    return std::nullopt;
}

std::optional<HueDirection> FindHueDirection(std::string_view name) {
    if (name == "shorter") {
        return HueDirection::Shorter;
    }
    if (name == "longer") {
        return HueDirection::Longer;
    }
    return std::nullopt;
}

std::optional<int> ParsePercent(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto allDigits = [](std::string_view digits) {
        return std::all_of(digits.begin(), digits.end(),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    // A point must be followed by one or two digits; without a point, decimals is empty and
    // passes.
    if (whole.empty() || !allDigits(whole) || !allDigits(decimals) ||
        (point != std::string_view::npos && (decimals.empty() || decimals.size() > 2))) {
        return std::nullopt;
    }
    // Leading zeros are allowed, however many; the value alone decides, and
    // reading stops as soon as it passes 100 so that no count of digits
    // can overflow.
    int hundredths = 0;
    for (const char digit : whole) {
        // "12" goes 100, then 1000 + 200 = 1200 hundredths.
        hundredths = hundredths * 10 + (digit - '0') * 100;
        if (hundredths > kWholeRun) {
            return std::nullopt;
        }
    }
    // The first decimal is worth ten hundredths, the second one: "12.5" adds 50 to 1200.
    int scale = 10;
    for (const char digit : decimals) {
        hundredths += (digit - '0') * scale;
        scale /= 10;
    }
    // The whole part 100 passes the loop above, so 100.01 is caught only here, as 10001.
    if (hundredths > kWholeRun) {
        return std::nullopt;
    }
    return hundredths;
}

std::optional<std::size_t> FirstStopGoingDown(const ColourMix& mix) {
    int highest = 0;
    for (std::size_t i = 0; i < mix.middle.size(); ++i) {
        if (const std::optional<int> position = mix.middle[i].position) {
            // Equal positions pass; stops without one are skipped and leave highest as it was.
            if (*position < highest || *position > kWholeRun) {
                return i;
            }
            highest = *position;
        }
    }
    return std::nullopt;
}

std::vector<StopPlace> ResolvePlaces(const ColourMix& mix) {
    const std::size_t count = mix.middle.size() + 2;
    // Each given position, clamped up to the highest before it; -1 where
    // none is given. The end's 100 % is given too.
    std::vector<std::int64_t> given(count, -1);
    given.front() = 0;
    given.back() = kWholeRun;
    std::int64_t highest = 0;
    for (std::size_t i = 0; i < mix.middle.size(); ++i) {
        if (const std::optional<int> position = mix.middle[i].position) {
            // After 60 %, a stop at 40 % is taken as 6000. highest never exceeds kWholeRun, which
            // keeps the clamp's bounds in order.
            highest = std::clamp<std::int64_t>(*position, highest, kWholeRun);
            given[i + 1] = highest;
        }
    }
    std::vector<StopPlace> places(count);
    std::size_t before = 0; // the last stop with a position
    for (std::size_t i = 1; i < count; ++i) {
        if (given[i] < 0) {
            continue;
        }
        // The unpositioned stops before..i share the distance in equal parts.
        const std::int64_t parts = static_cast<std::int64_t>(i - before);
        const std::int64_t from = given[before];
        const std::int64_t distance = given[i] - from;
        // With two unpositioned stops between 0 % and 100 %, parts is 3 and the numerators are 0,
        // 10000, 20000 and 30000. A stop shared by two stretches is written twice, with equal
        // value but perhaps another denominator.
        for (std::size_t k = before; k <= i; ++k) {
            const auto part = static_cast<std::int64_t>(k - before);
            places[k] = {from * parts + distance * part, parts};
        }
        before = i;
    }
    return places;
}

int PositionOf(const StopPlace& place, int n) {
    // Needs n >= 1, as roundedQuotient takes no negative p. At 50 % of 10 positions, 45000 / 10000
    // is 4.5 and gives 4.
    return static_cast<int>(
        roundedQuotient(place.numerator * (n - 1), place.denominator * kWholeRun));
}

std::string PercentText(const StopPlace& place) {
    // The percentage in millionths of a percent, rounded half to even.
    constexpr std::int64_t kMillionthsPerHundredth = 10000;
    const std::int64_t millionths =
        roundedQuotient(place.numerator * kMillionthsPerHundredth, place.denominator);
    std::string text = std::to_string(millionths / 1000000);
    std::string fraction = std::to_string(millionths % 1000000);
    // Restores the leading zeros to_string drops: 12.05 % leaves a rest of 50000, which must read
    // "050000" before its trailing zeros go.
    fraction.insert(0, 6 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (!fraction.empty()) {
        text += '.' + fraction;
    }
    return text;
}

} // namespace honomitsu
