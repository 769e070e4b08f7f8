// The colour choice: start, end and background colour through the colour
// dialog of CommonDialog1, and the swatches Label4, Label5 and Label7.
#include "window/colour_choice.h"

#include "generator/generator_state.h"
#include "generator/hex_colour.h"
#include "generator/switches.h"
#include "window/clickable_label.h"
#include "window/stops_dialog.h"
#include "window/swatch.h"

#include <QPointer>
#include <QString>

namespace honomitsu::window {

using namespace Qt::StringLiterals;

namespace {

// The colour each dialog opens on, every time: the colour its role has
// when it first comes into use, never the one chosen since.
constexpr int kStartPreset = ColourValueOf(kStartUpStart);
constexpr int kEndPreset = ColourValueOf(kStartUpEnd);
constexpr int kBackgroundPreset = 0;   // black
constexpr int kSelectedColourFlag = 1; // open with Color selected
// What a colour value can hold; keeps every channel within 0..255 even if a
// dialog ever handed back more.
constexpr int kColourValueMask = 0xFFFFFF;

// The colour the hex digits of the last pick hold.
Rgb pickedColour(const GeneratorState& state) {
    return {state.HexDigits(6) + 16 * state.HexDigits(5),
            state.HexDigits(4) + 16 * state.HexDigits(3),
            state.HexDigits(2) + 16 * state.HexDigits(1)};
}

// Shows a stop's colour in a swatch as a colour choice leaves it: the colour
// behind, its hex text in the inverse colour.
void showColour(ClickableLabel& swatch, const Rgb& colour) {
    SetLabelColours(swatch, ColourOf(colour), InverseColourOf(colour));
    swatch.setCaption(QString::fromStdU16String(HexColourText(colour)));
}

// What a swatch shows, to be put back when the stops dialog is cancelled.
struct SwatchLook {
    QString caption;
    QColor background;
    QColor text;

    explicit SwatchLook(const ClickableLabel& swatch)
        : caption(swatch.text()), background(LabelBackground(swatch)),
          text(LabelTextColour(swatch)) {}

    void restore(ClickableLabel& swatch) const {
        SetLabelColours(swatch, background, text);
        swatch.setCaption(caption);
    }
};

} // namespace

ColourChoice::ColourChoice(GeneratorState& state, ColourChoiceHost& host, Swatches swatches,
                           Services services)
    : state_(state), host_(host), swatches_(swatches), services_(services) {
    swatches_.Label4.onClick = [this] { Label4_Click(); };
    swatches_.Label5.onClick = [this] { Label5_Click(); };
    swatches_.Label7.onClick = [this] { Label7_Click(); };
}

void ColourChoice::StartColour_Click() {
    runColourCommand(kStartPreset, kStartRole, swatches_.Label4);
}

void ColourChoice::EndColour_Click() {
    runColourCommand(kEndPreset, kEndRole, swatches_.Label5);
}

void ColourChoice::Gradient_Click() {
    host_.moveText1CaretToEnd();
    const ColourStops before = StopsOf(state_);
    const SwatchLook startLook(swatches_.Label4);
    const SwatchLook endLook(swatches_.Label5);
    // Open, not exec: the dialog is modal to the window all the same, and
    // the window goes on painting the stops as they change.
    QPointer<StopsDialog> dialog = new StopsDialog(
        before, [this](const ColourStops& stops) { applyStops(stops); }, services_.commonDialog,
        host_.dialogOwner());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::rejected, dialog, [this, before, startLook, endLook] {
        SetStops(state_, before);
        startLook.restore(swatches_.Label4);
        endLook.restore(swatches_.Label5);
        host_.refresh();
    });
    dialog->open();
}

void ColourChoice::SwapColours_Click() {
    host_.moveText1CaretToEnd();
    applyStops(Swapped(StopsOf(state_)));
}

void ColourChoice::applyStops(const ColourStops& stops) {
    SetStops(state_, stops);
    // Once the stops are the dialog's, both swatches name their colours, as
    // after a swap, so that a palette's start is seen to be its own.
    showColour(swatches_.Label4, stops.start);
    showColour(swatches_.Label5, stops.end);
    host_.refresh();
}

// The swatches run the menu commands through their own shortcuts. Without an
// active window no shortcut fires, and the click does nothing.
void ColourChoice::Label4_Click() {
    services_.keystrokes.send(u"^(k)"_s);
}

void ColourChoice::Label5_Click() {
    services_.keystrokes.send(u"^(e)"_s);
}

void ColourChoice::Label7_Click() {
    // Only one fixed background has a colour to choose; in the inverse mode
    // the swatch is shown greyed and a click on it does nothing.
    if (state_.StyleFlags(kBackgroundModeSlot) != kFixedBackground) {
        return;
    }
    runColourCommand(kBackgroundPreset, kBackgroundRole, swatches_.Label7);
}

bool ColourChoice::PickColor() {
    platform::CommonDialog& dialog = services_.commonDialog;
    if (!dialog.ShowColor(host_.dialogOwner())) {
        return false; // Cancel: the last choice stays as it was
    }
    // The value reads blue, green, red in hex: BBGGRR, six digits with zeros
    // in front; HexDigits holds them in that order.
    const int value = dialog.Color & kColourValueMask;
    GeneratorState& state = state_;
    for (int k = 1; k <= 6; ++k) {
        state.HexDigits(k) = (value >> (4 * (6 - k))) & 0xF;
    }
    const std::u16string hex = HexColourText(pickedColour(state));
    for (int c = kRed; c <= kBlue; ++c) {
        state.PickedHex(c) = hex.substr(static_cast<std::size_t>(2 * (c - 1)), 2);
    }
    return true;
}

void ColourChoice::runColourCommand(int preset, int role, ClickableLabel& swatch) {
    host_.moveText1CaretToEnd();
    platform::CommonDialog& dialog = services_.commonDialog;
    dialog.Flags = kSelectedColourFlag;
    dialog.Color = preset;
    if (!PickColor()) {
        // Cancel keeps the colour chosen before instead of falling back to
        // the preset, so a slip of the hand loses nothing.
        return;
    }
    GeneratorState& state = state_;
    SetColour(state, role, pickedColour(state));
    SetLabelBackground(swatch, ColourOfValue(dialog.Color & kColourValueMask));
    swatch.setCaption(QString::fromStdU16String(state.PickedHex(kRed) + state.PickedHex(kGreen) +
                                                state.PickedHex(kBlue)));
    SetLabelTextColour(swatch, QColor(255 - state.ColorTable(kRed, role),
                                      255 - state.ColorTable(kGreen, role),
                                      255 - state.ColorTable(kBlue, role)));
    host_.refresh();
}

} // namespace honomitsu::window
