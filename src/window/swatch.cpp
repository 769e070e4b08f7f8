/*
 * Turns colour values into QColor and paints label swatches through their palettes. The setters
 * first read the label's present colours back through LabelBackground and LabelTextColour and
 * return early when nothing differs, so repeated calls with the same colours cost no palette
 * change. The label's own palette is the only state; no colour is cached here.
 */
#include "window/swatch.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

namespace honomitsu::window {

QColor ButtonFaceColour() {
    return QApplication::palette().color(QPalette::Button);
}
QColor ButtonTextColour() {
    return QApplication::palette().color(QPalette::ButtonText);
}

// Red sits in the lowest byte, so 33023 (0x0080FF) gives red 255, green 128, blue 0; bits above
// the low 24 are ignored.
QColor ColourOfValue(int value) {
    return {value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF};
}

QColor ColourOf(const Rgb& colour) {
    return {colour.red, colour.green, colour.blue};
}

QColor InverseColourOf(const Rgb& colour) {
    return {255 - colour.red, 255 - colour.green, 255 - colour.blue};
}

void SetLabelBackground(QLabel& label, const QColor& background) {
    if (LabelBackground(label) == background) {
        return;
    }
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, background);
    label.setPalette(palette);
}

namespace {

void setTextColours(QPalette& palette, const QColor& text) {
    // Active and Inactive get the same text, so the swatch looks alike when its window loses
    // focus.
    palette.setColor(QPalette::Active, QPalette::WindowText, text);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
    // A disabled swatch (Label7 in inverse mode) shows its caption greyed:
    // halfway between its text and its background.
    const QColor back = palette.color(QPalette::Active, QPalette::Window);
    // Integer halves round down: text 255 on background 0 gives 127.
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
                     QColor((text.red() + back.red()) / 2, (text.green() + back.green()) / 2,
                            (text.blue() + back.blue()) / 2));
}

} // namespace

void SetLabelTextColour(QLabel& label, const QColor& text) {
    if (LabelTextColour(label) == text) {
        return;
    }
    QPalette palette = label.palette();
    setTextColours(palette, text);
    label.setPalette(palette);
}

void SetLabelColours(QLabel& label, const QColor& background, const QColor& text) {
    // One new palette for both: setting a palette is most of what
    // recolouring a swatch costs.
    const bool newBackground = LabelBackground(label) != background;
    const bool newText = LabelTextColour(label) != text;
    if (!newBackground && !newText) {
        return;
    }
    QPalette palette = label.palette();
    if (newBackground) {
        palette.setColor(QPalette::Window, background);
    }
    if (newText) {
        setTextColours(palette, text); // after the background: the greyed text mixes both
    }
    label.setPalette(palette);
}

QColor LabelBackground(const QLabel& label) {
    return label.palette().color(QPalette::Active, QPalette::Window);
}
// Names the Active group because a disabled label's current group would return the greyed mix,
// which would not match the text colour last set.
QColor LabelTextColour(const QLabel& label) {
    return label.palette().color(QPalette::Active, QPalette::WindowText);
}

} // namespace honomitsu::window
