// Which part each event of the window reaches.
#include "window/form1.h"
#include "window/input_text.h"
#include "window/shortcut_guard.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace honomitsu::window {

// Run this once per window. The menu connections below hold plain pointers to the parts built
// here, so building the parts again would leave the earlier connections with pointers to destroyed
// objects and join each item a second time.
void Form1::connectHandlers() {
    // The input controls and the swatches run their handlers through their
    // parts, which wire them themselves; the menu items are wired here.
    inputHandlers_ = std::make_unique<InputHandlers>(
        *state_, static_cast<InputHandlersHost&>(*this),
        InputHandlers::Controls{*ui_.Text1, *ui_.Text3, ui_.Check1, *ui_.Check2, *ui_.Combo1,
                                *ui_.Check3, ui_.Option1, *ui_.Option1Group, *ui_.Label7});
    // Label7 goes to two parts: the input handlers show, hide and enable it, and here it is one of
    // the swatches.
    colourChoice_ = std::make_unique<ColourChoice>(
        *state_, static_cast<ColourChoiceHost&>(*this),
        ColourChoice::Swatches{*ui_.Label4, *ui_.Label5, *ui_.Label7},
        ColourChoice::Services{platform_.commonDialog, platform_.keystrokes});
    editCommands_ = std::make_unique<EditCommands>(
        *state_, static_cast<EditCommandsHost&>(*this), *ui_.Text1,
        EditCommands::Services{platform_.clipboard, platform_.messageBoxes});

    connect(menus_.exit, &QAction::triggered, this, [this] { Exit_Click(); });
    // The lambdas capture the part itself, so the part has to exist before the first of them is
    // made.
    EditCommands* edit = editCommands_.get();
    // The middle button and the input's own menu paste as Ctrl+V reads.
    RoutePastesThroughClipboard(*ui_.Text1, platform_.clipboard,
                                [edit] { edit->reportClipboardFailure(); });
    connect(menus_.cut, &QAction::triggered, this, [edit] { edit->Cut_Click(); });
    connect(menus_.cutWithBreak, &QAction::triggered, this, [edit] { edit->CutWithBreak_Click(); });
    connect(menus_.copy, &QAction::triggered, this, [edit] { edit->Copy_Click(); });
    connect(menus_.paste, &QAction::triggered, this, [edit] { edit->Paste_Click(); });
    connect(menus_.erase, &QAction::triggered, this, [edit] { edit->Erase_Click(); });
    ColourChoice* colours = colourChoice_.get();
    connect(menus_.startColour, &QAction::triggered, this,
            [colours] { colours->StartColour_Click(); });
    connect(menus_.endColour, &QAction::triggered, this, [colours] { colours->EndColour_Click(); });
    wireDocumentCommands();
}

// Takes the shortcuts as they stand at the call: one given to an item later is not in the list.
// Only the direct items of the four menus are read, not those of a submenu.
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
    // One guard filters all three boxes; installing a filter hands over no ownership, so the guard
    // is given the window.
    auto* guard = new ShortcutGuard(shortcuts, this);
    // The list names its element type because a bare braced list is deduced only when its pointers
    // have one type.
    for (QWidget* box : std::initializer_list<QWidget*>{ui_.Text1, ui_.Text2, ui_.Text3}) {
        box->installEventFilter(guard);
    }
}

} // namespace honomitsu::window
