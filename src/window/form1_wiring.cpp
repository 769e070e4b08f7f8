// Which handler each event of the window runs.
#include "window/clickable_label.h"
#include "window/form1.h"
#include "window/shortcut_guard.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

namespace honomitsu::window {

void Form1::connectHandlers() {
    // textChanged, not textEdited: the program's own change of the text runs
    // the Change too, at once and nested, as the handlers expect.
    connect(ui_.Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(ui_.Text3, &QLineEdit::textChanged, this, [this] { Text3_Change(); });

    for (int i = 1; i <= 4; ++i) {
        connect(ui_.Check1[static_cast<std::size_t>(i - 1)], &QCheckBox::toggled, this,
                [this, i] { Check1_Click(i); });
    }
    connect(ui_.Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    connect(ui_.Check3, &QCheckBox::toggled, this, [this] { Check3_Click(); });
    connect(ui_.Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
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

    // The swatches run their Click through the part, which wires them itself.
    colourChoice_ = std::make_unique<ColourChoice>(
        *state_, static_cast<ColourChoiceHost&>(*this),
        ColourChoice::Swatches{*ui_.Label4, *ui_.Label5, *ui_.Label7},
        ColourChoice::Services{platform_.commonDialog, platform_.keystrokes});

    connect(menus_.exit, &QAction::triggered, this, [this] { Exit_Click(); });
    editCommands_ = std::make_unique<EditCommands>(
        *state_, static_cast<EditCommandsHost&>(*this), *ui_.Text1,
        EditCommands::Services{platform_.clipboard, platform_.messageBoxes});
    EditCommands* edit = editCommands_.get();
    connect(menus_.cut, &QAction::triggered, this, [edit] { edit->Cut_Click(); });
    connect(menus_.cutWithBreak, &QAction::triggered, this, [edit] { edit->CutWithBreak_Click(); });
    connect(menus_.copy, &QAction::triggered, this, [edit] { edit->Copy_Click(); });
    connect(menus_.paste, &QAction::triggered, this, [edit] { edit->Paste_Click(); });
    connect(menus_.erase, &QAction::triggered, this, [edit] { edit->Erase_Click(); });
    connect(menus_.startColour, &QAction::triggered, this,
            [this] { colourChoice_->StartColour_Click(); });
    connect(menus_.endColour, &QAction::triggered, this,
            [this] { colourChoice_->EndColour_Click(); });
    wireDocumentCommands();
}

void Form1::followChosenMode() {
    // As in a group of option buttons elsewhere: Tab enters the group at the
    // chosen button, whoever chose it, and the arrow keys move within it.
    // Qt moves the tab stop only with the keyboard focus, so a choice made by
    // the program (the background switch chooses 通常背景) would leave both
    // buttons tab stops.
    for (QRadioButton* button : ui_.Option1) {
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void Form1::guardShortcuts() {
    QList<QKeySequence> shortcuts;
    for (const QMenu* menu :
         {menus_.fileMenu, menus_.editMenu, menus_.toolsMenu, menus_.helpMenu}) {
        for (const QAction* action : menu->actions()) {
            if (!action->shortcut().isEmpty()) {
                shortcuts << action->shortcut();
            }
        }
    }
    auto* guard = new ShortcutGuard(shortcuts, this);
    for (QWidget* box : std::initializer_list<QWidget*>{ui_.Text1, ui_.Text2, ui_.Text3}) {
        box->installEventFilter(guard);
    }
}

} // namespace honomitsu::window
