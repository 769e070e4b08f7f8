#pragma once

#include "generator/hex_colour.h"

#include <QColor>

class QLabel;

namespace honomitsu::window {

/// The system's button-face and button-text colours.
QColor ButtonFaceColour();
QColor ButtonTextColour();

/// A colour value (red + 256 * green + 65536 * blue) as a colour.
QColor ColourOfValue(int value);

/// The colour value of a colour, as the colour dialog opens on it.
constexpr int ColourValueOf(const Rgb& colour) {
    return colour.red + 256 * colour.green + 65536 * colour.blue;
}

/// A swatch's colours for a colour: the colour behind, its inverse as text.
QColor ColourOf(const Rgb& colour);
QColor InverseColourOf(const Rgb& colour);

/// Gives a label its background and text colour, writing only what differs.
void SetLabelColours(QLabel& label, const QColor& background, const QColor& text);
void SetLabelBackground(QLabel& label, const QColor& background);
void SetLabelTextColour(QLabel& label, const QColor& text);

[[nodiscard]] QColor LabelBackground(const QLabel& label);
[[nodiscard]] QColor LabelTextColour(const QLabel& label);

} // namespace honomitsu::window
