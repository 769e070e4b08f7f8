// The handlers of the input controls: Text1, Text3, Check1(1..4), Check2,
// Combo1, Check3 and Option1(1..2). Each records the change in the state,
// adjusts the controls that follow it and has the markup made again.
#include "window/input_handlers.h"

#include "generator/compose_output.h"
#include "generator/generator_state.h"
#include "generator/input_positions.h"
#include "generator/switches.h"
#include "text/input_characters.h"
#include "window/clickable_label.h"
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

InputHandlers::InputHandlers(GeneratorState& state, InputHandlersHost& host, Controls controls)
    : state_(state), host_(host), ui_(controls) {
    connectControls();
}

void InputHandlers::connectControls() {
    // textChanged, not textEdited: the program's own change of the text runs
    // the Change too, at once and nested, as the handlers expect.
    connect(&ui_.Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(&ui_.Text3, &QLineEdit::textChanged, this, [this] { Text3_Change(); });

    for (int i = 1; i <= 4; ++i) {
        connect(ui_.Check1[static_cast<std::size_t>(i - 1)], &QCheckBox::toggled, this,
                [this, i] { Check1_Click(i); });
    }
    connect(&ui_.Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    connect(&ui_.Check3, &QCheckBox::toggled, this, [this] { Check3_Click(); });
    connect(&ui_.Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            Combo1_Click();
        }
    });
    for (int i = 1; i <= 2; ++i) {
        // The tab stop follows every change of the choice. Selecting a button
        // then runs its Click; setting it to not selected runs nothing.
        connect(ui_.Option1[static_cast<std::size_t>(i - 1)], &QRadioButton::toggled, this,
                [this, i](bool selected) {
                    followChosenMode();
                    if (selected) {
                        Option1_Click(i);
                    }
                });
    }
    followChosenMode();
}

void InputHandlers::followChosenMode() {
    // As in a group of option buttons elsewhere: Tab enters the group at the
    // chosen button, whoever chose it, and the arrow keys move within it.
    // Qt moves the tab stop only with the keyboard focus, so a choice made by
    // the program (the background switch chooses 通常背景) would leave both
    // buttons tab stops.
    for (QRadioButton* button : ui_.Option1) {
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void InputHandlers::moveCaretToEnd() {
    // The insertion point after the last character, nothing selected, focus unmoved.
    ui_.Text1.setCursorPosition(static_cast<int>(ui_.Text1.text().size()));
}

void InputHandlers::Text1_Change() {
    // One position per character as the user sees it: an emoji or a kana with
    // its sound mark is one character, one colour, one tag and one cell.
    StoreInputCharacters(state_, text::CharactersOf(ui_.Text1.text()));
    host_.refresh();
}

void InputHandlers::Text3_Change() {
    host_.refresh();
}

void InputHandlers::Check1_Click(int index) {
    SetDecoration(state_, index, ui_.Check1[static_cast<std::size_t>(index - 1)]->isChecked());
    host_.refresh();
}

void InputHandlers::Check2_Click() {
    if (!ui_.Check2.isChecked()) {
        SetLink(state_, false);
        EnableLinkBox(ui_.Text3, false);
        ui_.Text3.setText(u"URLの入力場所です"_s); // runs the Change of Text3 when it differs
        moveCaretToEnd();
        host_.refresh();
    } else {
        SetLink(state_, true);
        EnableLinkBox(ui_.Text3, true);
        ui_.Text3.setText(QString()); // its Change is this branch's only refresh
        ui_.Text3.setFocus(Qt::OtherFocusReason);
    }
}

void InputHandlers::Combo1_Click() {
    SetSize(state_, ui_.Combo1.currentText().toStdU16String());
    host_.refresh();
}

void InputHandlers::Check3_Click() {
    GeneratorState& state = state_;
    if (ui_.Check3.isChecked()) {
        // On, it starts over from a black fixed background, as if black
        // had been picked.
        SetBackground(state, Background::Fixed);
        SetColour(state, kBackgroundRole, Rgb{});
        for (int c = kRed; c <= kBlue; ++c) {
            state.PickedHex(c) = u"00";
        }
        ui_.Label7.setVisible(true);
        const QColor background(state.ColorTable(kRed, kBackgroundRole),
                                state.ColorTable(kGreen, kBackgroundRole),
                                state.ColorTable(kBlue, kBackgroundRole));
        SetLabelColours(
            ui_.Label7, background,
            QColor(255 - background.red(), 255 - background.green(), 255 - background.blue()));
        ui_.Label7.setCaption(QString::fromUtf16(kBackgroundCaptionUnpicked));
        ui_.Option1[0]->setChecked(true); // runs the Click of Option1(1), with a refresh
        ui_.Option1[0]->setVisible(true);
        ui_.Option1[1]->setVisible(true);
        host_.refresh();
        moveCaretToEnd();
    } else {
        SetBackground(state, Background::None);
        SetColour(state, kBackgroundRole, Rgb{});
        for (int c = kRed; c <= kBlue; ++c) {
            state.PickedHex(c).clear();
        }
        host_.clearPreviewBackgrounds();
        ui_.Label7.setVisible(false);
        // An exclusive group refuses to clear its selected button, and a
        // button set to not selected runs no Click.
        ui_.Option1Group.setExclusive(false);
        ui_.Option1[0]->setChecked(false);
        ui_.Option1[1]->setChecked(false);
        ui_.Option1Group.setExclusive(true);
        ui_.Option1[0]->setVisible(false);
        ui_.Option1[1]->setVisible(false);
        host_.refresh();
        moveCaretToEnd();
    }
}

void InputHandlers::Option1_Click(int index) {
    SetBackground(state_, index == kFixedBackground ? Background::Fixed : Background::Inverse);
    ui_.Label7.setEnabled(index == kFixedBackground);
    host_.refresh();
}

} // namespace honomitsu::window
