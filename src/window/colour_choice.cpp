// The colour choice: start, end and background colour through the colour
// dialog of CommonDialog1, and the swatches Label4, Label5 and Label7.
#include "window/colour_choice.h"

#include "window/clickable_label.h"
#include "window/swatch.h"

#include <QString>

namespace honomitsu::window {

using namespace Qt::StringLiterals;

namespace {

// The colour each dialog opens on: the colour its role has when it first
// comes into use.
constexpr int kStartPreset = 255;       // red
constexpr int kEndPreset = 255 * 65536; // blue
constexpr int kBackgroundPreset = 0;    // black
constexpr int kSelectedColourFlag = 1;  // open with Color selected
// What a colour value can hold; keeps every channel within 0..255 even if a
// dialog ever handed back more.
constexpr int kColourValueMask = 0xFFFFFF;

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
    // The value reads blue, green, red in hex: BBGGRR, six digits with zeros in front.
    QString hex = QString::number(dialog.Color & kColourValueMask, 16).toUpper();
    if (hex.size() < 6) {
        hex.prepend(QString(6 - hex.size(), u'0'));
    }
    GeneratorState& state = state_;
    for (int k = 1; k <= 6; ++k) {
        const int c = hex.at(k - 1).unicode();
        state.HexDigits(k) = c < 65 ? c - 48 : c - 55;
    }
    for (int s = 0; s <= 2; ++s) {
        const int v = state.HexDigits(6 - 2 * s) + 16 * state.HexDigits(5 - 2 * s);
        QString channel = QString::number(v, 16).toUpper();
        if (channel.size() == 1) {
            channel.prepend(u'0');
        }
        state.PickedHex(s + 1) = channel.toStdU16String();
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
    state.ColorTable(kRed, role) = state.HexDigits(6) + 16 * state.HexDigits(5);
    state.ColorTable(kGreen, role) = state.HexDigits(4) + 16 * state.HexDigits(3);
    state.ColorTable(kBlue, role) = state.HexDigits(2) + 16 * state.HexDigits(1);
    SetLabelBackground(swatch, ColourOfValue(dialog.Color & kColourValueMask));
    swatch.setCaption(QString::fromStdU16String(state.PickedHex(kRed) + state.PickedHex(kGreen) +
                                                state.PickedHex(kBlue)));
    SetLabelTextColour(swatch, QColor(255 - state.ColorTable(kRed, role),
                                      255 - state.ColorTable(kGreen, role),
                                      255 - state.ColorTable(kBlue, role)));
    host_.refresh();
}

} // namespace honomitsu::window
