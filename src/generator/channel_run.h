#pragma once

namespace honomitsu {

/// Nearest integer, halves to the even neighbour: 2.5 gives 2, 127.5 gives 128.
inline int RoundHalfToEven(double value) {
    // Adding and taking away 1.5 * 2^52 leaves no fraction bits, so the sum
    // is rounded in the default IEEE mode: to nearest, halves to even. It is
    // exact for |value| < 2^51 and, unlike std::nearbyint, costs no library
    // call and no branch on this per-position path.
    constexpr double kRoundingShift = 6755399441055744.0;
    const double shifted = value + kRoundingShift;
    return static_cast<int>(shifted - kRoundingShift);
}

/// One channel running from start to end over count >= 2 positions, into
/// values[0..count-1], the way two colours have always run: the first value
/// is start, the last end. Returns the step.
inline float RunChannel(int start, int end, int count, int* values) {
    // The step is kept in single precision on purpose: it decides the
    // values that lie next to a half.
    const float step =
        static_cast<float>(static_cast<double>(end - start) / static_cast<double>(count - 1));
    // Widened to double, the product and the sum are exact. A plain loop
    // over the channel's row, which the compiler runs two positions at a time.
    const double first = static_cast<double>(start);
    const double wide = static_cast<double>(step);
    for (int i = 0; i < count; ++i) {
        values[i] = RoundHalfToEven(first + wide * static_cast<double>(i));
    }
    return step;
}

} // namespace honomitsu
