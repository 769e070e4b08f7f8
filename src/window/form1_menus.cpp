// The menu bar: every menu, item, caption, shortcut and command in one table.
// A new item is one row here; a new menu is one entry of kMenus.
#include "window/form1_menus.h"

#include "window/colour_choice.h"
#include "window/document_part.h"
#include "window/edit_commands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <span>

namespace honomitsu::window {

namespace {

using Command = void (*)(const MenuCommands&);

/// One row of a menu. The object name is the item's own name in the window,
/// which is not always its caption (ブレビュー is captioned プレビュー).
struct Item {
    const char16_t* name;
    const char16_t* caption; // empty for a separator
    QKeyCombination key = Qt::Key_unknown;
    Command command = nullptr;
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
     [](const MenuCommands& c) { c.document.save.SaveAs_Click(); }},
    {u"上書保存", u"上書保存", ctrl(Qt::Key_S),
     [](const MenuCommands& c) { c.document.save.Save_Click(); }},
    separator(u"線"),
    // The only window: closing it ends the program. Nothing is asked or saved.
    {u"終了", u"終了(&X)", ctrl(Qt::Key_Q), [](const MenuCommands& c) { c.window.close(); }},
};

const Item kEditItems[] = {
    {u"切り取り", u"切り取り", ctrl(Qt::Key_X), [](const MenuCommands& c) { c.edit.Cut_Click(); }},
    {u"改行切取", u"改行切取", ctrl(Qt::Key_B),
     [](const MenuCommands& c) { c.edit.CutWithBreak_Click(); }},
    {u"コピー", u"コピー", ctrl(Qt::Key_C), [](const MenuCommands& c) { c.edit.Copy_Click(); }},
    {u"貼り付け", u"貼り付け", ctrl(Qt::Key_V),
     [](const MenuCommands& c) { c.edit.Paste_Click(); }},
    {u"削除", u"削除", ctrl(Qt::Key_D), [](const MenuCommands& c) { c.edit.Erase_Click(); }},
};

const Item kToolItems[] = {
    {u"ブレビュー", u"プレビュー", ctrl(Qt::Key_P),
     [](const MenuCommands& c) { c.document.viewers.Preview_Click(); }},
    {u"開始色", u"開始色", ctrl(Qt::Key_K),
     [](const MenuCommands& c) { c.colours.StartColour_Click(); }},
    {u"終了色", u"終了色", ctrl(Qt::Key_E),
     [](const MenuCommands& c) { c.colours.EndColour_Click(); }},
};

const Item kHelpItems[] = {
    {u"ヘルプ", u"ヘルプ", ctrl(Qt::Key_H),
     [](const MenuCommands& c) { c.document.viewers.Help_Click(); }},
    separator(u"線2"),
    {u"バージョン", u"バージョン(&A)", Qt::Key_unknown,
     [](const MenuCommands& c) { c.document.viewers.Version_Click(); }},
};

// The menu bar from left to right. The object name of a menu is its own name
// in the window, which for the help menu is 説明.
const Menu kMenus[] = {
    {u"ファイル", u"ファイル(&F)", kFileItems},
    {u"編集", u"編集(&E)", kEditItems},
    {u"機能", u"機能(&k)", kToolItems},
    {u"説明", u"ヘルプ(&H)", kHelpItems},
};

void addItem(QMenu& menu, const Item& item, const MenuCommands& commands) {
    const QString name = QString::fromUtf16(item.name);
    if (item.command == nullptr) {
        menu.addSeparator()->setObjectName(name);
        return;
    }
    QAction* action = menu.addAction(QString::fromUtf16(item.caption));
    action->setObjectName(name);
    if (item.key.key() != Qt::Key_unknown) {
        action->setShortcut(QKeySequence(item.key));
        // Window-wide: it fires whichever control has the focus.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    QObject::connect(action, &QAction::triggered, action,
                     [command = item.command, commands] { command(commands); });
}

} // namespace

void CreateMenus(QMenuBar& bar, const MenuCommands& commands) {
    for (const Menu& entry : kMenus) {
        QMenu* menu = bar.addMenu(QString::fromUtf16(entry.caption));
        const QString name = QString::fromUtf16(entry.name);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        for (const Item& item : entry.items) {
            addItem(*menu, item, commands);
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
