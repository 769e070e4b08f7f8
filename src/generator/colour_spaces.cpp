#include "generator/colour_spaces.h"

#include "generator/channel_run.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace honomitsu {

namespace {

using Triple = std::array<double, 3>;

constexpr double kNoHue = std::numeric_limits<double>::quiet_NaN();

// CSS Color 4's gamut mapping: the just-noticeable difference in OKLab, and
// how close the chroma search comes.
constexpr double kJnd = 0.02;
constexpr double kChromaEpsilon = 0.0001;

// Below this in both a and b (a 100,000th of their reference range) OKLab
// has no hue: greys taken from sRGB land within rounding of zero there.
constexpr double kAchromaticAb = 0.8 / 100000.0;

Triple unitRgb(const Rgb& colour) {
    return {colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0};
}

Rgb bytesOf(const Triple& unit) {
    const auto byte = [](double value) {
        return std::clamp(RoundHalfToEven(value * 255.0), 0, 255);
    };
    return {byte(unit[0]), byte(unit[1]), byte(unit[2])};
}

double toLinear(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The linear light at which each channel value k + 0.5 lies, k = 0..254:
// a linear value between two of them is the channel value between, which
// spares the power law for each channel of each colour.
const std::array<double, 255>& channelThresholds() {
    static const std::array<double, 255> thresholds = [] {
        std::array<double, 255> t{};
        for (std::size_t k = 0; k < t.size(); ++k) {
            t[k] = toLinear((static_cast<double>(k) + 0.5) / 255.0);
        }
        return t;
    }();
    return thresholds;
}

// A linear channel in 0..1 as its sRGB value 0..255, to the nearest.
int channelOfLinear(double value) {
    const std::array<double, 255>& thresholds = channelThresholds();
    return static_cast<int>(std::upper_bound(thresholds.begin(), thresholds.end(), value) -
                            thresholds.begin());
}

// Björn Ottosson's OKLab, from and to linear sRGB.
Triple oklabOfLinear(const Triple& rgb) {
    const double l =
        std::cbrt(0.4122214708 * rgb[0] + 0.5363325363 * rgb[1] + 0.0514459929 * rgb[2]);
    const double m =
        std::cbrt(0.2119034982 * rgb[0] + 0.6806995451 * rgb[1] + 0.1073969566 * rgb[2]);
    const double s =
        std::cbrt(0.0883024619 * rgb[0] + 0.2817188376 * rgb[1] + 0.6299787005 * rgb[2]);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

double cube(double value) {
    return value * value * value;
}

Triple linearOfOklab(const Triple& lab) {
    const double l = cube(lab[0] + 0.3963377774 * lab[1] + 0.2158037573 * lab[2]);
    const double m = cube(lab[0] - 0.1055613458 * lab[1] - 0.0638541728 * lab[2]);
    const double s = cube(lab[0] - 0.0894841775 * lab[1] - 1.2914855480 * lab[2]);
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

// The hue of a colour in degrees, 0..360, from its largest and smallest
// channel, as HSL and HSV share it; kNoHue for a grey.
double hueOf(const Triple& rgb, double max, double min) {
    const double d = max - min;
    if (d == 0) {
        return kNoHue;
    }
    double h = 0;
    if (max == rgb[0]) {
        h = (rgb[1] - rgb[2]) / d + (rgb[1] < rgb[2] ? 6 : 0);
    } else if (max == rgb[1]) {
        h = (rgb[2] - rgb[0]) / d + 2;
    } else {
        h = (rgb[0] - rgb[1]) / d + 4;
    }
    return h * 60;
}

Triple hslOf(const Triple& rgb) {
    const double max = std::max({rgb[0], rgb[1], rgb[2]});
    const double min = std::min({rgb[0], rgb[1], rgb[2]});
    const double l = (max + min) / 2;
    const double s = max == min || l == 0 || l == 1 ? 0 : (max - l) / std::min(l, 1 - l);
    return {hueOf(rgb, max, min), s, l};
}

Triple hsvOf(const Triple& rgb) {
    const double max = std::max({rgb[0], rgb[1], rgb[2]});
    const double min = std::min({rgb[0], rgb[1], rgb[2]});
    return {hueOf(rgb, max, min), max == 0 ? 0 : (max - min) / max, max};
}

double wrappedHue(double h) {
    h = std::fmod(h, 360.0);
    return h < 0 ? h + 360.0 : h;
}

Triple rgbOfHsl(const Triple& hsl) {
    const double h = wrappedHue(hsl[0]);
    const double a = hsl[1] * std::min(hsl[2], 1 - hsl[2]);
    const auto f = [&](double n) {
        const double k = std::fmod(n + h / 30, 12);
        return hsl[2] - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {f(0), f(8), f(4)};
}

Triple rgbOfHsv(const Triple& hsv) {
    const double h = wrappedHue(hsv[0]);
    const auto f = [&](double n) {
        const double k = std::fmod(n + h / 60, 6);
        return hsv[2] - hsv[2] * hsv[1] * std::max(0.0, std::min({k, 4 - k, 1.0}));
    };
    return {f(5), f(3), f(1)};
}

Triple oklchOf(const Triple& lab) {
    if (std::abs(lab[1]) < kAchromaticAb && std::abs(lab[2]) < kAchromaticAb) {
        return {lab[0], 0, kNoHue};
    }
    const double h = std::atan2(lab[2], lab[1]) * 180 / std::numbers::pi;
    return {lab[0], std::sqrt(lab[1] * lab[1] + lab[2] * lab[2]), wrappedHue(h)};
}

Triple oklabOfOklch(const Triple& lch) {
    const double h = std::isnan(lch[2]) ? 0 : lch[2] * std::numbers::pi / 180;
    return {lch[0], lch[1] * std::cos(h), lch[1] * std::sin(h)};
}

bool inUnitCube(const Triple& rgb) {
    return std::all_of(rgb.begin(), rgb.end(), [](double c) { return c >= 0 && c <= 1; });
}

Triple clipped(const Triple& rgb) {
    return {std::clamp(rgb[0], 0.0, 1.0), std::clamp(rgb[1], 0.0, 1.0),
            std::clamp(rgb[2], 0.0, 1.0)};
}

double deltaEok(const Triple& a, const Triple& b) {
    const double l = a[0] - b[0];
    const double da = a[1] - b[1];
    const double db = a[2] - b[2];
    return std::sqrt(l * l + da * da + db * db);
}

// An OKLab colour in sRGB, by CSS Color 4's gamut mapping. Clipping each
// channel to 0..1 commutes with sRGB's transfer function, so the search
// stays in linear light and leaves the power law to the one colour it ends on.
Rgb srgbOfOklab(const Triple& lab) {
    if (lab[0] >= 1) {
        return {255, 255, 255};
    }
    if (lab[0] <= 0) {
        return {0, 0, 0};
    }
    const Triple linear = linearOfOklab(lab);
    const auto encoded = [](const Triple& rgb) {
        return Rgb{channelOfLinear(rgb[0]), channelOfLinear(rgb[1]), channelOfLinear(rgb[2])};
    };
    if (inUnitCube(linear)) {
        return encoded(linear);
    }
    Triple clip = clipped(linear);
    if (deltaEok(oklabOfLinear(clip), lab) < kJnd) {
        return encoded(clip);
    }
    // Lower the chroma, keeping lightness and hue: a and b shrink together.
    const double chroma = std::sqrt(lab[1] * lab[1] + lab[2] * lab[2]);
    double low = 0;
    double high = chroma;
    bool lowInGamut = true;
    while (high - low > kChromaEpsilon) {
        const double middle = (low + high) / 2;
        const double scale = middle / chroma;
        const Triple current{lab[0], lab[1] * scale, lab[2] * scale};
        const Triple currentLinear = linearOfOklab(current);
        if (lowInGamut && inUnitCube(currentLinear)) {
            low = middle;
            continue;
        }
        clip = clipped(currentLinear);
        const double e = deltaEok(oklabOfLinear(clip), current);
        if (e < kJnd) {
            if (kJnd - e < kChromaEpsilon) {
                break;
            }
            lowInGamut = false;
            low = middle;
        } else {
            high = middle;
        }
    }
    return encoded(clip);
}

// Both hues of a run as CSS fixes them up: a missing one takes the other's,
// then both in 0..360 and one moved by a turn so that the run goes the
// chosen way round.
void fixHues(double& a, double& b, HueDirection direction) {
    if (std::isnan(a) && std::isnan(b)) {
        return;
    }
    if (std::isnan(a)) {
        a = b;
    } else if (std::isnan(b)) {
        b = a;
    }
    a = wrappedHue(a);
    b = wrappedHue(b);
    const double difference = b - a;
    if (direction == HueDirection::Shorter) {
        if (difference > 180) {
            a += 360;
        } else if (difference < -180) {
            b += 360;
        }
    } else if (-180 < difference && difference < 180) {
        if (difference > 0) {
            a += 360;
        } else {
            b += 360;
        }
    }
}

Triple coordinatesIn(MixSpace space, const Rgb& colour) {
    const Triple rgb = unitRgb(colour);
    switch (space) {
    case MixSpace::Hsl:
        return hslOf(rgb);
    case MixSpace::Hsv:
        return hsvOf(rgb);
    case MixSpace::Oklab:
        return oklabOfLinear({toLinear(rgb[0]), toLinear(rgb[1]), toLinear(rgb[2])});
    case MixSpace::Oklch:
        return oklchOf(oklabOfLinear({toLinear(rgb[0]), toLinear(rgb[1]), toLinear(rgb[2])}));
    case MixSpace::Rgb:
        break;
    }
    return rgb;
}

} // namespace

SpaceRun::SpaceRun(const Rgb& from, const Rgb& to, MixSpace space, HueDirection hue)
    : space_(space), from_(coordinatesIn(space, from)), to_(coordinatesIn(space, to)) {
    if (HasHue(space)) {
        const std::size_t hueIndex = space == MixSpace::Oklch ? 2 : 0;
        fixHues(from_[hueIndex], to_[hueIndex], hue);
    }
}

Rgb SpaceRun::at(double t) const {
    Triple mixed{};
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        // Two missing hues stay missing: a grey between greys has none.
        mixed[i] = std::isnan(from_[i]) ? to_[i] : from_[i] + (to_[i] - from_[i]) * t;
    }
    switch (space_) {
    case MixSpace::Hsl:
        mixed[0] = std::isnan(mixed[0]) ? 0 : mixed[0];
        return bytesOf(rgbOfHsl(mixed));
    case MixSpace::Hsv:
        mixed[0] = std::isnan(mixed[0]) ? 0 : mixed[0];
        return bytesOf(rgbOfHsv(mixed));
    case MixSpace::Oklab:
        return srgbOfOklab(mixed);
    case MixSpace::Oklch:
        return srgbOfOklab(oklabOfOklch(mixed));
    case MixSpace::Rgb:
        break;
    }
    return bytesOf(mixed);
}

} // namespace honomitsu
