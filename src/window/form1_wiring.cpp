// The window's parts, made over its controls and services. The menu items
// are wired to the parts' commands in form1_menus.cpp.
#include "window/document_part.h"
#include "window/form1.h"
#include "window/form1_menus.h"
#include "window/input_text.h"
#include "window/shortcut_guard.h"

#include <QLineEdit>
#include <QMenuBar>

namespace honomitsu::window {

void Form1::connectHandlers() {
    // The input controls and the swatches run their handlers through their
    // parts, which wire them themselves.
    inputHandlers_ = std::make_unique<InputHandlers>(
        *state_, static_cast<InputHandlersHost&>(*this),
        InputHandlers::Controls{*ui_.Text1, *ui_.Text3, ui_.Check1, *ui_.Check2, *ui_.Combo1,
                                *ui_.Check3, ui_.Option1, *ui_.Option1Group, *ui_.Label7});
    colourChoice_ = std::make_unique<ColourChoice>(
        *state_, static_cast<ColourChoiceHost&>(*this),
        ColourChoice::Swatches{*ui_.Label4, *ui_.Label5, *ui_.Label7},
        ColourChoice::Services{platform_.commonDialog, platform_.keystrokes});
    editCommands_ = std::make_unique<EditCommands>(
        *state_, static_cast<EditCommandsHost&>(*this), *ui_.Text1,
        EditCommands::Services{platform_.clipboard, platform_.messageBoxes});
    outputChoice_ = std::make_unique<OutputChoice>(
        *state_, static_cast<OutputChoiceHost&>(*this),
        OutputChoice::Controls{*ui_.Combo1, *ui_.Check2, *ui_.Text3, *ui_.Check3, ui_.Option1,
                               *ui_.Frame2, *ui_.Label7});
    document_ = new DocumentPart(*this, *state_, platform_);

    EditCommands* edit = editCommands_.get();
    // The middle button and the boxes' own menus paste as Ctrl+V reads.
    const auto unreadable = [edit] { edit->reportClipboardFailure(); };
    RoutePastesThroughClipboard(*ui_.Text1, platform_.clipboard, {unreadable, {}});
    RoutePastesThroughClipboard(*ui_.Text3, platform_.clipboard,
                                {unreadable, [edit] { edit->reportLinkTooLong(); }});
}

void Form1::guardShortcuts() {
    auto* guard = new ShortcutGuard(MenuShortcuts(*menuBar()), this);
    for (QWidget* box : std::initializer_list<QWidget*>{ui_.Text1, ui_.Text2, ui_.Text3}) {
        box->installEventFilter(guard);
    }
}

} // namespace honomitsu::window
