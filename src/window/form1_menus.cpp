// The menu bar: every menu, item, caption, shortcut and command in one table.
// A new item is one row here; a new menu is one entry of kMenus.
#include "window/form1_menus.h"

#include "window/colour_choice.h"
#include "window/document_part.h"
#include "window/edit_commands.h"
#include "window/output_choice.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <span>

namespace honomitsu::window {

namespace {

/// What an item runs. checked is the item's check mark after the click;
/// false for an item without one.
using Command = void (*)(const MenuCommands&, bool checked);

/// Whether an item shows a check mark. Only the output menu has any: its
/// formats are one exclusive choice, its shortening switches on or off.
enum class Mark {
    None,
    OneOf, // of the menu's one exclusive choice
    OnOff,
};

/// One row of a menu. The object name is the item's own name in the window,
/// which is not always its caption (ブレビュー is captioned プレビュー).
struct Item {
    const char16_t* name;
    const char16_t* caption; // empty for a separator
    QKeyCombination key = Qt::Key_unknown;
    Command command = nullptr;
    Mark mark = Mark::None;
    bool checkedAtStart = false;
};

struct Menu {
    const char16_t* name;
    const char16_t* caption; // with its access key
    std::span<const Item> items;
};

constexpr QKeyCombination ctrl(Qt::Key key) {
    return QKeyCombination(Qt::ControlModifier, key);
}

constexpr Item separator(const char16_t* name) {
    return {name, u""};
}

const Item kFileItems[] = {
    {u"新規保存", u"新規保存", ctrl(Qt::Key_N),
     [](const MenuCommands& c, bool) { c.document.save.SaveAs_Click(); }},
    {u"上書保存", u"上書保存", ctrl(Qt::Key_S),
     [](const MenuCommands& c, bool) { c.document.save.Save_Click(); }},
    separator(u"線"),
    // The only window: closing it ends the program. Nothing is asked or saved.
    {u"終了", u"終了(&X)", ctrl(Qt::Key_Q), [](const MenuCommands& c, bool) { c.window.close(); }},
};

const Item kEditItems[] = {
    {u"切り取り", u"切り取り", ctrl(Qt::Key_X),
     [](const MenuCommands& c, bool) { c.edit.Cut_Click(); }},
    {u"改行切取", u"改行切取", ctrl(Qt::Key_B),
     [](const MenuCommands& c, bool) { c.edit.CutWithBreak_Click(); }},
    {u"コピー", u"コピー", ctrl(Qt::Key_C),
     [](const MenuCommands& c, bool) { c.edit.Copy_Click(); }},
    {u"貼り付け", u"貼り付け", ctrl(Qt::Key_V),
     [](const MenuCommands& c, bool) { c.edit.Paste_Click(); }},
    {u"削除", u"削除", ctrl(Qt::Key_D), [](const MenuCommands& c, bool) { c.edit.Erase_Click(); }},
};

const Item kToolItems[] = {
    {u"ブレビュー", u"プレビュー", ctrl(Qt::Key_P),
     [](const MenuCommands& c, bool) { c.document.viewers.Preview_Click(); }},
    {u"開始色", u"開始色", ctrl(Qt::Key_K),
     [](const MenuCommands& c, bool) { c.colours.StartColour_Click(); }},
    {u"終了色", u"終了色", ctrl(Qt::Key_E),
     [](const MenuCommands& c, bool) { c.colours.EndColour_Click(); }},
    // No shortcuts: every Ctrl letter left is one a text box may want.
    {u"グラデーション", u"グラデーション…(&G)", Qt::Key_unknown,
     [](const MenuCommands& c, bool) { c.colours.Gradient_Click(); }},
    {u"色の入れ替え", u"色の入れ替え(&W)", Qt::Key_unknown,
     [](const MenuCommands& c, bool) { c.colours.SwapColours_Click(); }},
};

// Each format's caption says its name as the places that read it spell it.
// A literal "&" is written "&&".
const Item kOutputItems[] = {
    {u"出力font", u"font タグ（HTML 4）(&F)", Qt::Key_unknown,
     [](const MenuCommands& c, bool) { c.output.chooseFormat(OutputFormat::Font); }, Mark::OneOf,
     true},
    {u"出力span", u"span タグ（HTML と CSS）(&S)", Qt::Key_unknown,
     [](const MenuCommands& c, bool) { c.output.chooseFormat(OutputFormat::Span); }, Mark::OneOf},
    {u"出力bbcode", u"BBCode（掲示板）(&B)", Qt::Key_unknown,
     [](const MenuCommands& c, bool) { c.output.chooseFormat(OutputFormat::BBCode); }, Mark::OneOf},
    {u"出力minimessage", u"MiniMessage（マイクラのサーバー）(&M)", Qt::Key_unknown,
     [](const MenuCommands& c, bool) { c.output.chooseFormat(OutputFormat::MiniMessage); },
     Mark::OneOf},
    {u"出力minecraft", u"Minecraft の &&#RRGGBB（チャット プラグイン）(&C)", Qt::Key_unknown,
     [](const MenuCommands& c, bool) { c.output.chooseFormat(OutputFormat::Minecraft); },
     Mark::OneOf},
    separator(u"線3"),
    {u"空白は色なし", u"空白に色を付けない(&N)", Qt::Key_unknown,
     [](const MenuCommands& c, bool on) { c.output.setBareSpaces(on); }, Mark::OnOff},
    {u"同色まとめ", u"同じ色の隣をまとめる(&G)", Qt::Key_unknown,
     [](const MenuCommands& c, bool on) { c.output.setMerge(on); }, Mark::OnOff},
};

const Item kHelpItems[] = {
    {u"ヘルプ", u"ヘルプ", ctrl(Qt::Key_H),
     [](const MenuCommands& c, bool) { c.document.viewers.Help_Click(); }},
    separator(u"線2"),
    {u"バージョン", u"バージョン(&A)", Qt::Key_unknown,
     [](const MenuCommands& c, bool) { c.document.viewers.Version_Click(); }},
};

// The menu bar from left to right. The object name of a menu is its own name
// in the window, which for the help menu is 説明.
const Menu kMenus[] = {
    {u"ファイル", u"ファイル(&F)", kFileItems}, {u"編集", u"編集(&E)", kEditItems},
    {u"機能", u"機能(&k)", kToolItems},         {u"出力", u"出力(&O)", kOutputItems},
    {u"説明", u"ヘルプ(&H)", kHelpItems},
};

void addItem(QMenu& menu, const Item& item, const MenuCommands& commands, QActionGroup*& choice) {
    const QString name = QString::fromUtf16(item.name);
    if (item.command == nullptr) {
        menu.addSeparator()->setObjectName(name);
        return;
    }
    QAction* action = menu.addAction(QString::fromUtf16(item.caption));
    action->setObjectName(name);
    if (item.mark != Mark::None) {
        action->setCheckable(true);
        action->setChecked(item.checkedAtStart);
    }
    if (item.mark == Mark::OneOf) {
        if (choice == nullptr) {
            choice = new QActionGroup(&menu); // exclusive
        }
        choice->addAction(action);
    }
    if (item.key.key() != Qt::Key_unknown) {
        action->setShortcut(QKeySequence(item.key));
        // Window-wide: it fires whichever control has the focus.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    QObject::connect(
        action, &QAction::triggered, action,
        [command = item.command, commands](bool checked) { command(commands, checked); });
}

} // namespace

void CreateMenus(QMenuBar& bar, const MenuCommands& commands) {
    for (const Menu& entry : kMenus) {
        QMenu* menu = bar.addMenu(QString::fromUtf16(entry.caption));
        const QString name = QString::fromUtf16(entry.name);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        QActionGroup* choice = nullptr;
        for (const Item& item : entry.items) {
            addItem(*menu, item, commands, choice);
        }
    }
}

QList<QKeySequence> MenuShortcuts(const QMenuBar& bar) {
    QList<QKeySequence> shortcuts;
    for (const QAction* menuAction : bar.actions()) {
        for (const QAction* action : menuAction->menu()->actions()) {
            if (!action->shortcut().isEmpty()) {
                shortcuts << action->shortcut();
            }
        }
    }
    return shortcuts;
}

} // namespace honomitsu::window
