// The handlers of the input controls: Text1, Text3, Check1(1..4), Check2,
// Combo1, Check3 and Option1(1..2). Each records the change in the state,
// adjusts the controls that follow it and has the markup made again.
#include "generator/compose_output.h"
#include "generator/input_positions.h"
#include "generator/switches.h"
#include "window/clickable_label.h"
#include "window/form1.h"
#include "window/input_text.h"
#include "window/swatch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace honomitsu::window {

using namespace Qt::StringLiterals;

void Form1::runRefresh() {
    Refresh(*state_, *this);
}

void Form1::moveCaretToEnd() {
    // The insertion point after the last character, nothing selected, focus unmoved.
    ui_.Text1->setCursorPosition(static_cast<int>(ui_.Text1->text().size()));
}

void Form1::assignInput(const QString& text) {
    ReplaceKeepingUndo(*ui_.Text1, CutToInputLimit(text));
}

void Form1::Text1_Change() {
    // One position per character as the user sees it: an emoji or a kana with
    // its sound mark is one character, one colour, one tag and one cell.
    StoreInputCharacters(*state_, CharactersOf(ui_.Text1->text()));
    runRefresh();
}

void Form1::Text3_Change() {
    runRefresh();
}

void Form1::Check1_Click(int index) {
    SetDecoration(*state_, index, ui_.Check1[static_cast<std::size_t>(index - 1)]->isChecked());
    runRefresh();
}

void Form1::Check2_Click() {
    if (!ui_.Check2->isChecked()) {
        SetLink(*state_, false);
        EnableLinkBox(*ui_.Text3, false);
        ui_.Text3->setText(u"URLの入力場所です"_s); // runs the Change of Text3 when it differs
        moveCaretToEnd();
        runRefresh();
    } else {
        SetLink(*state_, true);
        EnableLinkBox(*ui_.Text3, true);
        ui_.Text3->setText(QString()); // its Change is this branch's only refresh
        ui_.Text3->setFocus(Qt::OtherFocusReason);
    }
}

void Form1::Combo1_Click() {
    SetSize(*state_, ui_.Combo1->currentText().toStdU16String());
    runRefresh();
}

void Form1::Check3_Click() {
    GeneratorState& state = *state_;
    if (ui_.Check3->isChecked()) {
        // On, it starts over from a black fixed background, as if black
        // had been picked.
        SetBackground(state, Background::Fixed);
        SetColour(state, kBackgroundRole, Rgb{});
        for (int c = kRed; c <= kBlue; ++c) {
            state.PickedHex(c) = u"00";
        }
        ui_.Label7->setVisible(true);
        const QColor background(state.ColorTable(kRed, kBackgroundRole),
                                state.ColorTable(kGreen, kBackgroundRole),
                                state.ColorTable(kBlue, kBackgroundRole));
        SetLabelColours(
            *ui_.Label7, background,
            QColor(255 - background.red(), 255 - background.green(), 255 - background.blue()));
        ui_.Label7->setCaption(QString::fromUtf16(kBackgroundCaptionUnpicked));
        ui_.Option1[0]->setChecked(true); // runs the Click of Option1(1), with a refresh
        ui_.Option1[0]->setVisible(true);
        ui_.Option1[1]->setVisible(true);
        runRefresh();
        moveCaretToEnd();
    } else {
        SetBackground(state, Background::None);
        SetColour(state, kBackgroundRole, Rgb{});
        for (int c = kRed; c <= kBlue; ++c) {
            state.PickedHex(c).clear();
        }
        previewStrip_.clearBackgrounds();
        ui_.Label7->setVisible(false);
        // An exclusive group refuses to clear its selected button, and a
        // button set to not selected runs no Click.
        ui_.Option1Group->setExclusive(false);
        ui_.Option1[0]->setChecked(false);
        ui_.Option1[1]->setChecked(false);
        ui_.Option1Group->setExclusive(true);
        ui_.Option1[0]->setVisible(false);
        ui_.Option1[1]->setVisible(false);
        runRefresh();
        moveCaretToEnd();
    }
}

void Form1::Option1_Click(int index) {
    SetBackground(*state_, index == kFixedBackground ? Background::Fixed : Background::Inverse);
    ui_.Label7->setEnabled(index == kFixedBackground);
    runRefresh();
}

} // namespace honomitsu::window
