#pragma once

#include "generator/colour_stops.h"
#include "generator/hex_colour.h"

#include <array>

namespace honomitsu {

/// The colours between two stops mixed in a space other than RGB, as CSS
/// Color 4 interpolates: both stops taken into the space once, a hue a grey
/// stop lacks taken from the other stop, the hues set to run the chosen way
/// round; each colour mixed at its fraction of the run, taken back into
/// sRGB, mapped into its gamut by CSS's own method (OKLCH chroma reduced
/// until clipping moves it less than a just-noticeable difference) and
/// rounded half to even.
class SpaceRun {
  public:
    SpaceRun(const Rgb& from, const Rgb& to, MixSpace space, HueDirection hue);

    /// The colour at fraction t of the run, 0 <= t <= 1.
    [[nodiscard]] Rgb at(double t) const;

  private:
    MixSpace space_;
    std::array<double, 3> from_{};
    std::array<double, 3> to_{};
};

} // namespace honomitsu
