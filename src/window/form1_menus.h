#pragma once

#include <QKeySequence>
#include <QList>

class QMenuBar;
class QWidget;

namespace honomitsu::window {

class ColourChoice;
class DocumentPart;
class EditCommands;
class OutputChoice;

/// What the menu items run: the window itself and the parts that hold the
/// commands. Every part exists before the menus are made.
struct MenuCommands {
    QWidget& window;
    EditCommands& edit;
    ColourChoice& colours;
    DocumentPart& document;
    OutputChoice& output;
};

/// Fills the menu bar from the table in form1_menus.cpp: each menu's caption
/// and access key, its items in order with their captions, shortcuts and
/// separators, and the command each item runs.
void CreateMenus(QMenuBar& bar, const MenuCommands& commands);

/// Every shortcut of the menu bar's items, for the text boxes to leave alone.
[[nodiscard]] QList<QKeySequence> MenuShortcuts(const QMenuBar& bar);

} // namespace honomitsu::window
