/*
 * Turns a gradient's stops into one colour per character position and copies them into the state.
 * FillStopColours walks neighbouring stops in pairs and fills the run between them into three
 * separate channel arrays. StopColourCache puts a cache in front of that: it compares the state's
 * stops with its own, looks up the text length, and computes only on a miss.
 */
#include "generator/stop_colours.h"

#include "generator/channel_run.h"
#include "generator/colour_spaces.h"
#include "generator/generator_state.h"

#include <algorithm>
#include <array>

namespace honomitsu {

namespace {

// Indices run over start, middle stops and end as one list: with two middle stops, 0 is the start,
// 1 and 2 the middle, 3 the end.
Rgb stopColour(const ColourStops& stops, std::size_t index) {
    if (index == 0) {
        return stops.start;
    }
    if (index == stops.mix.middle.size() + 1) {
        return stops.end;
    }
    return stops.mix.middle[index - 1].colour;
}

void put(int* const (&rows)[3], int position, const Rgb& colour) {
    rows[0][position] = colour.red;
    rows[1][position] = colour.green;
    rows[2][position] = colour.blue;
}

} // namespace

void FillStopColours(const ColourStops& stops, int n, int* red, int* green, int* blue) {
    int* const rows[3] = {red, green, blue};
    if (n == 1) {
        put(rows, 0, stops.start);
        return;
    }
    const std::vector<StopPlace> places = ResolvePlaces(stops.mix);
    int from = 0; // the position of the stop the run starts at
    for (std::size_t stop = 1; stop < places.size(); ++stop) {
        const int to = PositionOf(places[stop], n);
        const Rgb first = stopColour(stops, stop - 1);
        const Rgb last = stopColour(stops, stop);
        // Both ends count, and neighbouring runs share a position: with n = 5 and a middle stop at
        // 2, the runs cover 0..2 and 2..4, three positions each.
        const int count = to - from + 1;
        if (count == 1) {
            put(rows, to, last);
        } else if (stops.mix.space == MixSpace::Rgb) {
            RunChannel(first.red, last.red, count, red + from);
            RunChannel(first.green, last.green, count, green + from);
            RunChannel(first.blue, last.blue, count, blue + from);
        } else {
            const SpaceRun run(first, last, stops.mix.space, stops.mix.hue);
            // The ends are written from the stops themselves, so no rounding in the conversion can
            // shift them.
            put(rows, from, first);
            for (int i = 1; i < count - 1; ++i) {
                put(rows, from + i, run.at(static_cast<double>(i) / (count - 1)));
            }
            put(rows, to, last);
        }
        from = to;
    }
    // With n = 2 a middle stop must land on 0 or 1 and overwrites an end there; this restores it.
    put(rows, 0, stops.start);
    put(rows, n - 1, stops.end);
}

bool StopColourCache::holds(const GeneratorState& state) const {
    const auto colourIs = [&](int role, const Rgb& colour) {
        return state.ColorTable(kRed, role) == colour.red &&
               state.ColorTable(kGreen, role) == colour.green &&
               state.ColorTable(kBlue, role) == colour.blue;
    };
    return colourIs(kStartRole, stops_.start) && colourIs(kEndRole, stops_.end) &&
           state.Mix == stops_.mix;
}

void StopColourCache::write(GeneratorState& state) {
    const int n = state.TextLength;
    const auto size = static_cast<std::size_t>(n);
    // Every kept length was computed from the old stops, so all go when these change.
    if (!holds(state)) {
        stops_ = StopsOf(state);
        lengths_.clear();
    }
    auto kept = std::find_if(lengths_.begin(), lengths_.end(),
                             [n](const Length& length) { return length.n == n; });
    if (kept == lengths_.end()) {
        if (lengths_.size() == kLengthsKept) {
            lengths_.erase(lengths_.begin());
        }
        Length made{n, std::vector<int>(3 * size)};
        FillStopColours(stops_, n, made.channels.data(), made.channels.data() + size,
                        made.channels.data() + 2 * size);
        lengths_.push_back(std::move(made));
    } else {
        // Moves the hit to the back and keeps the others' order: 5, 6, 7, 8 with a hit on 6
        // becomes 5, 7, 8, 6. The front is thus the least recently used, and back() is the wanted
        // length in both branches.
        std::rotate(kept, kept + 1, lengths_.end());
    }
    const std::vector<int>& channels = lengths_.back().channels;
    for (int channel = kRed; channel <= kBlue; ++channel) {
        const auto row = static_cast<std::size_t>(channel - kRed) * size;
        std::copy_n(channels.begin() + static_cast<std::ptrdiff_t>(row), n,
                    &state.CharChannel(channel, 1));
    }
}

void WriteStopColours(GeneratorState& state) {
    state.StopColours.write(state);
}

} // namespace honomitsu
