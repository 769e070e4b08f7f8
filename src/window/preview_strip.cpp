// The strip of 30 cells under the output box: the first 30 characters in
// their colours, decorations and background, as the output holds them in
// every format. First half of the output step.
#include "window/preview_strip.h"

#include "generator/generator_state.h"
#include "text/utf16_text.h"
#include "window/preview_cell.h"

#include <string_view>

namespace honomitsu::window {

namespace {

using FontGetter = bool (QFont::*)() const;
using FontSetter = void (QFont::*)(bool);

struct FontAttribute {
    int slot;
    FontGetter get;
    FontSetter set;
};

constexpr FontAttribute kAttributes[] = {
    {kBoldSlot, &QFont::bold, &QFont::setBold},
    {kItalicSlot, &QFont::italic, &QFont::setItalic},
    {kUnderlineSlot, &QFont::underline, &QFont::setUnderline},
    {kStrikeSlot, &QFont::strikeOut, &QFont::setStrikeOut},
};

// Reads each attribute and writes only those that differ from their switch:
// first turns off what is on while its slot is 0, then turns on what is off
// while its slot is 1. An unchanged cell costs four reads and no write.
void followSwitches(QLabel& cell, const GeneratorState& state) {
    QFont font = cell.font();
    bool changed = false;
    for (const FontAttribute& attribute : kAttributes) {
        if ((font.*attribute.get)() && state.StyleFlags(attribute.slot) == 0) {
            (font.*attribute.set)(false);
            changed = true;
        }
    }
    for (const FontAttribute& attribute : kAttributes) {
        if (!(font.*attribute.get)() && state.StyleFlags(attribute.slot) == 1) {
            (font.*attribute.set)(true);
            changed = true;
        }
    }
    if (changed) {
        cell.setFont(font);
    }
}

QColor colourAt(const GeneratorState& state, int k) {
    return {state.CharChannel(kRed, k), state.CharChannel(kGreen, k), state.CharChannel(kBlue, k)};
}

// A screen reader hears what the cell shows: "3: ラ #DF0020" (its place,
// its character, its colour); an empty cell, its place alone. Written only
// when it changes, as the strip refreshes on every keystroke.
// The colour is the generator's own hex colour text of the position, the
// colour the cell shows its character in.
void tellCharacterAndColour(QLabel& cell, int k, std::u16string_view hexColour) {
    QString told = QString::number(k) + u':';
    if (!hexColour.empty()) {
        told += u' ' + cell.text() + u' ' + u'#';
        told += QStringView(hexColour);
    }
    if (cell.accessibleDescription() != told) {
        cell.setAccessibleDescription(told);
    }
}

} // namespace

void PreviewStrip::RefreshPreviewStrip() {
    GeneratorState& state = state_;
    const bool backgroundWritten = TraitsOf(state.Output.format).background;
    for (int k = 1; k <= static_cast<int>(cells_.size()); ++k) {
        PreviewCell* cell = cells_[static_cast<std::size_t>(k - 1)];
        if (cell == nullptr) {
            continue; // before start-up has made cells 2..30
        }
        followSwitches(*cell, state);

        const bool withinText = k <= state.TextLength;
        const QColor ink = colourAt(state, k);
        const QColor inkBefore = cell->ink();
        if (state.StyleFlags(kBackgroundSlot) == 1) {
            PreviewCell::Background background; // the button face
            if (!backgroundWritten) {
                // The switch is kept, but the format does not write it.
            } else if (withinText && state.StyleFlags(kBackgroundModeSlot) == kFixedBackground) {
                background = QColor(state.ColorTable(kRed, kBackgroundRole),
                                    state.ColorTable(kGreen, kBackgroundRole),
                                    state.ColorTable(kBlue, kBackgroundRole));
            } else if (withinText && state.StyleFlags(kBackgroundModeSlot) == kInverseBackground) {
                background.emplace(255 - ink.red(), 255 - ink.green(), 255 - ink.blue());
            }
            cell->setColours(background, ink);
        } else {
            cell->setInk(ink);
        }

        if (!withinText) {
            state.CharTable(kCharRow, k).clear();
        }
        const std::u16string& character = state.CharTable(kCharRow, k);
        const bool characterChanged = cell->text() != QStringView(character);
        if (characterChanged) {
            cell->setText(text::QStringOf(character));
        }
        // What the cell tells follows its character and, within the text,
        // its colour; most keys change neither in most cells.
        if (characterChanged || (withinText && ink != inkBefore) ||
            cell->accessibleDescription().isEmpty()) {
            tellCharacterAndColour(*cell, k,
                                   withinText ? std::u16string_view(state.CharTable(kColourRow, k))
                                              : std::u16string_view());
        }
    }
}

void PreviewStrip::clearBackgrounds() {
    for (PreviewCell* cell : cells_) {
        if (cell != nullptr) {
            cell->setBackground(std::nullopt); // the button face
        }
    }
}

} // namespace honomitsu::window
