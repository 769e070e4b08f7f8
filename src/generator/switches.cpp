/*
 * Translates the user's switches into the flags, size text and colour table of the generator
 * state. ApplySwitches runs every setter in turn, while each setter also works alone for a single
 * change. The setters only store values; none of them rebuilds any output.
 */
#include "generator/switches.h"

#include "generator/generator_state.h"

#include <cassert>

namespace honomitsu {

void ApplySwitches(GeneratorState& state, const Switches& switches) {
    SetColour(state, kStartRole, switches.start);
    SetColour(state, kEndRole, switches.end);
    state.Mix = switches.mix;
    SetDecoration(state, kBoldSlot, switches.bold);
    SetDecoration(state, kItalicSlot, switches.italic);
    SetDecoration(state, kUnderlineSlot, switches.underline);
    SetDecoration(state, kStrikeSlot, switches.strike);
    SetSize(state, switches.size);
    SetBackground(state, switches.background);
    // Stored whatever the background mode is, since SetBackground touches only flags.
    SetColour(state, kBackgroundRole, switches.backgroundColour);
    SetLink(state, switches.link);
}

void SetDecoration(GeneratorState& state, int slot, bool on) {
    assert(slot >= kBoldSlot && slot <= kStrikeSlot);
    state.StyleFlags(slot) = on ? 1 : 0;
}

void SetLink(GeneratorState& state, bool on) {
    state.StyleFlags(kLinkSlot) = on ? 1 : 0;
}

void SetSize(GeneratorState& state, std::u16string_view entry) {
    state.SizeText = entry;
    // Compares the characters, not the pointers, so an equal string from anywhere turns the size
    // off; SizeText still holds the entry then.
    state.StyleFlags(kSizeSlot) = entry == kNoSize ? 0 : 1;
}

void SetBackground(GeneratorState& state, Background background) {
    switch (background) {
    case Background::None:
        state.StyleFlags(kBackgroundSlot) = 0;
        // The mode is cleared along with the switch, so going from Inverse to None leaves no
        // inverse mode behind.
        state.StyleFlags(kBackgroundModeSlot) = 0;
        break;
    case Background::Fixed:
        state.StyleFlags(kBackgroundSlot) = 1;
        state.StyleFlags(kBackgroundModeSlot) = kFixedBackground;
        break;
    case Background::Inverse:
        state.StyleFlags(kBackgroundSlot) = 1;
        state.StyleFlags(kBackgroundModeSlot) = kInverseBackground;
        break;
    }
}

void SetColour(GeneratorState& state, int role, const Rgb& colour) {
    state.ColorTable(kRed, role) = colour.red;
    state.ColorTable(kGreen, role) = colour.green;
    state.ColorTable(kBlue, role) = colour.blue;
}

} // namespace honomitsu
