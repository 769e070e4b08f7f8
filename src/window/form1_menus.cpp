// The menu bar: four menus, their items, separators and shortcuts.
#include "window/form1_layout.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace honomitsu::window {

using namespace Qt::StringLiterals;

namespace {

// Files a menu under two objects: the QMenu and the QAction that stands for it in the bar both get
// the name, so a lookup by object name finds either type. The bar owns the menu; the pointer is
// only for use.
QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

// The menu owns the new action. Nothing is connected here; the caller keeps the pointer so that a
// handler can be wired to it later.
QAction* addItem(QMenu* menu, const QString& name, const QString& caption, QKeyCombination key) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    // Qt::Key_unknown marks an item without a shortcut, which then keeps Qt's default of none.
    if (key.key() != Qt::Key_unknown) {
        action->setShortcut(QKeySequence(key));
        // Window-wide: it fires whichever control has the focus.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return action;
}

// A separator is itself a QAction, so it can carry an object name like an item.
void addSeparator(QMenu* menu, const QString& name) {
    menu->addSeparator()->setObjectName(name);
}

constexpr QKeyCombination ctrl(Qt::Key key) {
    return QKeyCombination(Qt::ControlModifier, key);
}

} // namespace

// Menus and items appear in the order they are added, so moving a line moves the entry. The
// returned struct holds plain pointers, valid while bar lives.
Form1Menus CreateMenus(QMenuBar* bar) {
    Form1Menus menus;
    const QKeyCombination none(Qt::Key_unknown);

    menus.fileMenu = addMenu(bar, u"ファイル"_s, u"ファイル(&F)"_s);
    menus.saveAs = addItem(menus.fileMenu, u"新規保存"_s, u"新規保存"_s, ctrl(Qt::Key_N));
    menus.save = addItem(menus.fileMenu, u"上書保存"_s, u"上書保存"_s, ctrl(Qt::Key_S));
    addSeparator(menus.fileMenu, u"線"_s);
    menus.exit = addItem(menus.fileMenu, u"終了"_s, u"終了(&X)"_s, ctrl(Qt::Key_Q));

    menus.editMenu = addMenu(bar, u"編集"_s, u"編集(&E)"_s);
    menus.cut = addItem(menus.editMenu, u"切り取り"_s, u"切り取り"_s, ctrl(Qt::Key_X));
    menus.cutWithBreak = addItem(menus.editMenu, u"改行切取"_s, u"改行切取"_s, ctrl(Qt::Key_B));
    menus.copy = addItem(menus.editMenu, u"コピー"_s, u"コピー"_s, ctrl(Qt::Key_C));
    menus.paste = addItem(menus.editMenu, u"貼り付け"_s, u"貼り付け"_s, ctrl(Qt::Key_V));
    menus.erase = addItem(menus.editMenu, u"削除"_s, u"削除"_s, ctrl(Qt::Key_D));

    menus.toolsMenu = addMenu(bar, u"機能"_s, u"機能(&k)"_s);
    menus.preview = addItem(menus.toolsMenu, u"ブレビュー"_s, u"プレビュー"_s, ctrl(Qt::Key_P));
    menus.startColour = addItem(menus.toolsMenu, u"開始色"_s, u"開始色"_s, ctrl(Qt::Key_K));
    menus.endColour = addItem(menus.toolsMenu, u"終了色"_s, u"終了色"_s, ctrl(Qt::Key_E));

    // Name and caption differ: ヘルプ is this menu's caption but the object name of its first item.
    menus.helpMenu = addMenu(bar, u"説明"_s, u"ヘルプ(&H)"_s);
    menus.help = addItem(menus.helpMenu, u"ヘルプ"_s, u"ヘルプ"_s, ctrl(Qt::Key_H));
    addSeparator(menus.helpMenu, u"線2"_s);
    menus.version = addItem(menus.helpMenu, u"バージョン"_s, u"バージョン(&A)"_s, none);
    return menus;
}

} // namespace honomitsu::window
