#pragma once

#include "generator/colour_stops.h"
#include "generator/hex_colour.h"

#include <vector>

namespace honomitsu {

class GeneratorState;

/// The colours of n >= 1 positions from a gradient's stops, into
/// red, green and blue (n values each):
/// - each stop sits at PositionOf its place;
/// - between neighbouring stops the colours run over the positions from the
///   one to the other, both included: in RGB as two colours always have, in
///   another space as SpaceRun mixes them, a stop's own position exactly
///   its colour; a stop on the same position as the one before gives that
///   position its colour and starts the next run there;
/// - one position takes the start colour; from two on, the first and the
///   last keep the start and the end colour, whatever stop rounds onto them.
void FillStopColours(const ColourStops& stops, int n, int* red, int* green, int* blue);

/// The colours of the last stops asked, for the last few lengths, kept for
/// the next refresh: a change of a switch or of the format leaves them as
/// they are, and a key that deletes and one that types again (the only
/// keys at the limit of 255 characters) find their lengths' colours made.
class StopColourCache {
  public:
    /// Fills the state's CharChannel rows 1..n from the cache or afresh.
    void write(GeneratorState& state);

  private:
    [[nodiscard]] bool holds(const GeneratorState& state) const; // the state's stops

    struct Length {
        int n = 0;
        std::vector<int> channels; // red, then green, then blue, n each
    };
    static constexpr std::size_t kLengthsKept = 4;

    ColourStops stops_;
    std::vector<Length> lengths_; // the most recently used last
};

/// BuildGradientBody's colours for stops other than two in RGB.
void WriteStopColours(GeneratorState& state);

} // namespace honomitsu
