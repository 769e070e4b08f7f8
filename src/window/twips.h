#pragma once

#include <QRect>

namespace honomitsu::window {

/// The layout is drawn in twips; on screen 15 twips make one
/// device-independent pixel (96 dpi), and Qt scales that for HiDPI.
inline constexpr int kTwipsPerPixel = 15;

inline constexpr int PixelsOf(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; // nearest pixel
}

inline QRect TwipsRect(int x, int y, int width, int height) {
    return {PixelsOf(x), PixelsOf(y), PixelsOf(width), PixelsOf(height)};
}

} // namespace honomitsu::window
