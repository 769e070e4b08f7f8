#pragma once

#include "generator/hex_colour.h"
#include "generator/start_up_colours.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace honomitsu {

class GeneratorState;

/// The colour space the stops mix in. RGB is today's single-precision steps.
enum class MixSpace { Rgb, Hsl, Hsv, Oklab, Oklch };

/// Which way round a hue runs, in the spaces that have one.
enum class HueDirection { Shorter, Longer };

/// Positions are whole hundredths of a percent: 0..10000.
inline constexpr int kWholeRun = 10000;

/// A colour between the start and the end. Without a position it is spread
/// evenly between its positioned neighbours, as CSS gradients do.
struct MiddleStop {
    Rgb colour;
    std::optional<int> position; ///< hundredths of a percent, 0..kWholeRun

    friend bool operator==(const MiddleStop&, const MiddleStop&) = default;
};

/// What the refresh reads beside the start and end colours of ColorTable.
struct ColourMix {
    std::vector<MiddleStop> middle;
    MixSpace space = MixSpace::Rgb;
    HueDirection hue = HueDirection::Shorter;

    /// Today's gradient: start to end in RGB, the refresh's own fast path.
    [[nodiscard]] bool isTwoColourRgb() const { return middle.empty() && space == MixSpace::Rgb; }

    friend bool operator==(const ColourMix&, const ColourMix&) = default;
};

/// Every stop of a gradient as one value, for the window to hold, set and
/// swap: the start at 0 %, the middle stops, the end at 100 %.
struct ColourStops {
    Rgb start = kStartUpStart;
    Rgb end = kStartUpEnd;
    ColourMix mix;

    friend bool operator==(const ColourStops&, const ColourStops&) = default;
};

/// The stops the state holds: ColorTable's start and end, and Mix.
ColourStops StopsOf(const GeneratorState& state);

/// Sets ColorTable's start and end and Mix.
void SetStops(GeneratorState& state, const ColourStops& stops);

/// The stops reversed: start and end change places, the middle stops come
/// in reverse order at mirrored positions (P becomes 100 % - P).
ColourStops Swapped(const ColourStops& stops);

/// Whether a hue direction means anything in a space (HSL, HSV, OKLCH).
bool HasHue(MixSpace space);

/// The name of a space or a direction as the command line and JSON write it.
std::string_view MixSpaceName(MixSpace space);
std::string_view HueDirectionName(HueDirection hue);
std::optional<MixSpace> FindMixSpace(std::string_view name);
std::optional<HueDirection> FindHueDirection(std::string_view name);

/// A percentage as typed: digits (leading zeros allowed), at most two
/// decimals after a point, 0..100; its hundredths, or nothing. "12.5" gives
/// 1250, "0050" 5000; "1e2", "+5", ".5", "5." and "100.01" give nothing.
std::optional<int> ParsePercent(std::string_view text);

/// The index of the first middle stop whose position lies below a position
/// before it (the start's 0 or an earlier middle stop's), or nothing when
/// the positions never go down.
std::optional<std::size_t> FirstStopGoingDown(const ColourMix& mix);

/// Where a stop lies along the gradient, exactly: numerator / denominator
/// hundredths of a percent. Spread stops can lie between hundredths.
struct StopPlace {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
};

/// The places of all stops, start first, end last. Middle stops without a
/// position are spread evenly between their positioned neighbours; a
/// position below an earlier one is taken as that one, as CSS does.
std::vector<StopPlace> ResolvePlaces(const ColourMix& mix);

/// The 0-based position a stop's place falls on in a text of n positions:
/// place × (n − 1) / 100 %, rounded half to even, in integers.
int PositionOf(const StopPlace& place, int n);

/// A place as a percentage in decimal, as JSON writes it: exact where it
/// ends within six decimals, else rounded there ("33.333333").
std::string PercentText(const StopPlace& place);

} // namespace honomitsu
