// The window as start-up leaves it: state, controls, fonts, menus, geometry.
#include "build_version.h"
#include "form1_fixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <vector>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

using Form1StartUp = Form1Test;

// Checks the window as start-up leaves it: the state's colours and switches, then what the
// controls show, where they sit, their fonts, captions and menus. Widgets and menu items are
// identified by object name and compared with tables of expected values, so a renamed or moved
// control needs its row changed too. Form1StartUp is another name for the Form1Test fixture and
// only groups these tests under their own suite. The last checks also act on the window, by
// opening the size list, pressing Tab and choosing the exit command.
TEST_F(Form1StartUp, StateHoldsTheStartColoursAndNoSwitches) {
    EXPECT_EQ(state().TextLength, 0);
    EXPECT_EQ(state().ColorTable(kRed, kStartRole), 255);
    EXPECT_EQ(state().ColorTable(kGreen, kStartRole), 0);
    EXPECT_EQ(state().ColorTable(kBlue, kStartRole), 0);
    EXPECT_EQ(state().ColorTable(kRed, kEndRole), 0);
    EXPECT_EQ(state().ColorTable(kBlue, kEndRole), 255);
    for (int c = kRed; c <= kBlue; ++c) {
        EXPECT_EQ(state().ColorTable(c, kBackgroundRole), 0);
    }
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_EQ(state().StyleFlags(slot), 0) << "slot " << slot;
    }
    EXPECT_EQ(state().SizeText, u"無し");
    EXPECT_EQ(state().VersionText, BuildVersionText16());
    EXPECT_EQ(state().WindowCaption, u"ホノミツ " + BuildVersionText16() + u" ");
}

TEST_F(Form1StartUp, ControlsShowTheirInitialState) {
    // The title ends in a space, as the caption in the state does; trimming it in one place only
    // would break the match.
    EXPECT_EQ(form->windowTitle(),
              u"ホノミツ %1 "_s.arg(QString::fromStdU16String(BuildVersionText16())));
    // focusWidget() is null while no widget of the program has the keyboard focus, so this also
    // needs the window to be active.
    EXPECT_EQ(QApplication::focusWidget(), text1());
    EXPECT_TRUE(text2()->text().isEmpty());
    EXPECT_FALSE(text2()->isEnabled());
    // Read only as a screen reader announces it; that no key changes the
    // markup is the output box's own test.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(text2())->state().readOnly);
    EXPECT_FALSE(text3()->isEnabled());
    EXPECT_EQ(text3()->text(), u"URLの入力場所"_s);
    EXPECT_EQ(combo1()->currentText(), u"無し"_s);
    EXPECT_EQ(combo1()->count(), 8);
    EXPECT_FALSE(combo1()->isEditable());
    // Label7 and the two option buttons belong to the background, which is off at start-up.
    EXPECT_FALSE(label(u"Label7"_s)->isVisible());
    EXPECT_FALSE(option1(1)->isVisible());
    EXPECT_FALSE(option1(2)->isVisible());
    // Neither kind of background is chosen yet, although the buttons form a choice.
    EXPECT_FALSE(option1(1)->isChecked());
    EXPECT_FALSE(option1(2)->isChecked());
    for (const QString& name :
         {u"Check1_1"_s, u"Check1_2"_s, u"Check1_3"_s, u"Check1_4"_s, u"Check2"_s, u"Check3"_s}) {
        EXPECT_FALSE(check(name)->isChecked()) << name.toStdString();
    }
    EXPECT_EQ(text1()->maxLength(), 255);
}

TEST_F(Form1StartUp, SwatchesShowStartAndEndColours) {
    const QLabel* start = label(u"Label4"_s);
    EXPECT_EQ(start->text(), u"開始色"_s);
    EXPECT_EQ(BackgroundOf(start), QColor(255, 0, 0));
    // A swatch writes its caption in the inverse of its colour, so that it stays readable: red
    // (255, 0, 0) gives (0, 255, 255).
    EXPECT_EQ(TextColourOf(start), QColor(0, 255, 255));
    const QLabel* end = label(u"Label5"_s);
    EXPECT_EQ(end->text(), u"終了色"_s);
    EXPECT_EQ(BackgroundOf(end), QColor(0, 0, 255));
    EXPECT_EQ(TextColourOf(end), QColor(255, 255, 0));
    // The background swatch has its caption already while it is still hidden.
    EXPECT_EQ(label(u"Label7"_s)->text(), u"背景色"_s);
    for (const QString& name : {u"Label4"_s, u"Label5"_s, u"Label7"_s}) {
        EXPECT_EQ(label(name)->frameShape(), QFrame::Box) << name.toStdString();
    }
}

TEST_F(Form1StartUp, ClientAreaIsFixedUnderTheMenuBar) {
    const QWidget* client = form->centralWidget();
    EXPECT_EQ(client->size(), QSize(420, 243));
    // The central widget starts right below the menu bar, so the bar's height adds to the window
    // and takes nothing from the 243 pixels.
    EXPECT_EQ(client->y(), form->menuBar()->height());
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
}

struct Placement {
    const char16_t* name;
    // Relative to the parent widget, as geometry() gives it, not to the window.
    QRect pixels; // twips / 15
};

TEST_F(Form1StartUp, ControlsSitWhereTheLayoutPutsThem) {
    // Combo1 and Label7 are measured from their frames. Combo1 at (24, 16) in Frame1 at (8, 128)
    // lies at (32, 144) in the client area, level with the decorations; Label7 at (200, 16) in
    // Frame2 at (8, 176) lies at (208, 192), level with the option buttons.
    const Placement placements[] = {
        {u"Text1", {9, 8, 402, 25}},        {u"Text2", {8, 40, 403, 25}},
        {u"Label6_1", {10, 72, 13, 13}},    {u"Check2", {8, 96, 57, 25}},
        {u"Text3", {72, 96, 161, 25}},      {u"Label4", {244, 96, 73, 33}},
        {u"Label5", {324, 96, 73, 33}},     {u"Frame1", {8, 128, 401, 41}},
        {u"Combo1", {24, 16, 49, 20}},      {u"Check1_1", {104, 144, 65, 17}},
        {u"Check1_4", {336, 144, 65, 17}},  {u"Frame2", {8, 176, 401, 57}},
        {u"Check3", {24, 192, 81, 25}},     {u"Option1_1", {120, 192, 73, 25}},
        {u"Option1_2", {312, 192, 73, 25}}, {u"Label7", {200, 16, 73, 33}},
    };
    for (const Placement& p : placements) {
        const QWidget* widget = find(QString::fromUtf16(p.name));
        // Ends the test at a missing name, before the pointer is used.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), p.pixels) << QString::fromUtf16(p.name).toStdString();
    }
    // The parents are checked as well, since the same numbers under another parent would mean
    // another place on the screen.
    EXPECT_EQ(find(u"Combo1"_s)->parentWidget(), find(u"Frame1"_s));
    EXPECT_EQ(find(u"Label7"_s)->parentWidget(), find(u"Frame2"_s));
    // The decorations and the background switches lie over the frames, not in them.
    EXPECT_EQ(find(u"Check1_1"_s)->parentWidget(), form->centralWidget());
    EXPECT_EQ(find(u"Check3"_s)->parentWidget(), form->centralWidget());
}

TEST_F(Form1StartUp, PreviewCellsTouchWithoutGapFrom150To6000Twips) {
    // 150 twips / 15 = 10 pixels.
    EXPECT_EQ(cell(1)->geometry(), QRect(10, 72, 13, 13));
    // 29 cells of 13 pixels lie to the left: 10 + 29 * 13 = 387, and 387 * 15 = 5805.
    EXPECT_EQ(cell(30)->geometry(), QRect(387, 72, 13, 13)); // 5805 twips
    for (int k = 2; k <= 30; ++k) {
        const window::PreviewCell* left = cell(k - 1);
        const window::PreviewCell* right = cell(k);
        // Each cell starts where its left neighbour ends. A gap or an overlap of one pixel would
        // show as a seam in the painted background.
        EXPECT_EQ(right->x(), left->x() + left->width()) << "cell " << k;
        EXPECT_EQ(right->y(), left->y());
        EXPECT_EQ(right->size(), left->size());
        EXPECT_EQ(right->font(), cell(1)->font());
        EXPECT_EQ(BackgroundOf(right), ButtonFace());
        EXPECT_TRUE(right->isVisible());
        EXPECT_TRUE(right->text().isEmpty());
        EXPECT_EQ(right->frameShape(), QFrame::NoFrame);
        // The number in the name is the cell's position counted from 1, the same number its
        // description starts with.
        EXPECT_EQ(right->accessibleName(), u"プレビュー "_s + QString::number(k));
    }
    EXPECT_EQ(cell(30)->x() + cell(30)->width(), 400); // 6000 twips
}

TEST_F(Form1StartUp, FontsAreAskedByNameAndFoundAsIpaFonts) {
    struct Expected {
        const char16_t* name;
        const char16_t* family;
        double points;
        // The installed font that the name resolves to. The test needs the IPA fonts on the
        // machine and the substitution for these names in place.
        const char16_t* realFamily;
    };
    const Expected fonts[] = {
        {u"Text1", u"ＭＳ ゴシック", 9, u"IPAGothic"},
        {u"Text3", u"ＭＳ 明朝", 9.75, u"IPAMincho"},
        {u"Label4", u"ＭＳ Ｐゴシック", 12, u"IPAPGothic"},
        {u"Label6_1", u"ＭＳ ゴシック", 9.75, u"IPAGothic"},
        {u"Check3", u"ＭＳ 明朝", 9, u"IPAMincho"}, // the window's font
    };
    for (const Expected& e : fonts) {
        const QWidget* widget = find(QString::fromUtf16(e.name));
        ASSERT_NE(widget, nullptr);
        // family() returns the name that was asked for, even where no such font is installed; only
        // QFontInfo below tells which font is really used.
        EXPECT_EQ(widget->font().family(), QString::fromUtf16(e.family));
        EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), e.points);
        EXPECT_EQ(QFontInfo(widget->font()).family(), QString::fromUtf16(e.realFamily))
            << QString::fromUtf16(e.name).toStdString();
    }
}

// The size list's popup is built when it first opens, not at start-up, and
// then lists the entries as a list given its font the ordinary way does.
TEST_F(Form1StartUp, SizeListBuildsItsPopupWhenOpenedInTheListsFont) {
    // Has to come before anything calls view() or showPopup(), since those may create the very
    // list that must not exist yet.
    EXPECT_TRUE(combo1()->findChildren<QAbstractItemView*>().isEmpty());
    // Built as a plain combo box to compare with. It shares the parent, font, entries and geometry
    // of the real one, so a difference in the popups comes from the way the real one is built. As
    // a local it is destroyed, and leaves its parent, before the window goes.
    QComboBox ordinary(combo1()->parentWidget());
    ordinary.setFont(combo1()->font());
    for (int i = 0; i < combo1()->count(); ++i) {
        ordinary.addItem(combo1()->itemText(i));
    }
    ordinary.setGeometry(combo1()->geometry());

    combo1()->showPopup();
    ordinary.showPopup();
    // Asked for only now that the popup is open, so the list seen is the one the user gets.
    const QAbstractItemView* popup = combo1()->view();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->font(), ordinary.view()->font());
    for (int row = 0; row < combo1()->count(); ++row) {
        // Compares the rows' size hints one by one, because equal fonts alone do not prove that
        // the rows are laid out alike.
        EXPECT_EQ(popup->sizeHintForIndex(popup->model()->index(row, 0)),
                  ordinary.view()->sizeHintForIndex(ordinary.view()->model()->index(row, 0)))
            << "row " << row;
    }
    ordinary.hidePopup();
    combo1()->hidePopup();
}

TEST_F(Form1StartUp, DecorationsShowTheirCaptionInTheirOwnStyle) {
    EXPECT_TRUE(check(u"Check1_1"_s)->font().bold());
    EXPECT_TRUE(check(u"Check1_2"_s)->font().italic());
    EXPECT_TRUE(check(u"Check1_3"_s)->font().underline());
    EXPECT_TRUE(check(u"Check1_4"_s)->font().strikeOut());
    // A decoration's box carries its own style only, not those of its neighbours.
    EXPECT_FALSE(check(u"Check1_1"_s)->font().italic());
    EXPECT_EQ(check(u"Check1_4"_s)->text(), u"取消"_s);
}

TEST_F(Form1StartUp, ToolTipsAndAccessibleNames) {
    // Tool tip and accessible name are the same text for these controls, so one table serves both.
    // The full-width letters count: their ordinary forms would not compare equal.
    const std::pair<const char16_t*, const char16_t*> tips[] = {
        {u"Text1", u"入力場所"},
        {u"Text2", u"出力場所"},
        {u"Check2", u"リンクをＯＮ/ＯＦＦ"},
        {u"Text3", u"ＵＲＬの入力"},
        {u"Label4", u"グラデの開始色"},
        {u"Label5", u"グラデの終了色"},
        {u"Frame1", u"文字飾りを指定"},
        {u"Frame2", u"背景色を指定"},
        {u"Check3", u"背景色ををＯＮ/ＯＦＦ"},
        {u"Label7", u"グラデの背景色"},
    };
    for (const auto& [name, tip] : tips) {
        const QWidget* widget = find(QString::fromUtf16(name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->toolTip(), QString::fromUtf16(tip));
        EXPECT_EQ(widget->accessibleName(), QString::fromUtf16(tip));
    }
    // The decoration boxes show no tool tip, but a screen reader still needs a name for them.
    EXPECT_TRUE(find(u"Check1_1"_s)->toolTip().isEmpty());
    EXPECT_EQ(find(u"Check1_1"_s)->accessibleName(), u"太字"_s);
    EXPECT_EQ(find(u"Option1_2"_s)->accessibleName(), u"反転背景"_s);
}

TEST_F(Form1StartUp, TabMovesThroughTheEnabledControlsInOrder) {
    // Text2 and Text3 are disabled, the option buttons and Label7 hidden.
    const QString expected[] = {u"Label4"_s,   u"Label5"_s,   u"Combo1"_s,
                                u"Check1_1"_s, u"Check1_2"_s, u"Check1_3"_s,
                                u"Check1_4"_s, u"Check3"_s,   u"Text1"_s};
    text1()->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), text1());
    QTest::keyClick(text1(), Qt::Key_Tab);
    // The first step is checked by itself; the table holds the nine that follow.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"Check2"_s);
    for (const QString& name : expected) {
        // keyClick() sends the key to the widget it is given, so it must be the one that has the
        // focus at that moment. The last Tab leads from Check3 back to Text1, which closes the
        // round of ten controls.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
    }
}

TEST_F(Form1StartUp, MenusCarryCaptionsShortcutsAndSeparators) {
    const QList<QAction*> bar = form->menuBar()->actions();
    const QString captions[] = {u"ファイル(&F)"_s, u"編集(&E)"_s, u"機能(&k)"_s, u"出力(&O)"_s,
                                u"ヘルプ(&H)"_s};
    // Must stop the test on a mismatch, because the bar's size is used below to index both
    // captions and items.
    ASSERT_EQ(bar.size(), std::ssize(captions));
    for (qsizetype m = 0; m < bar.size(); ++m) {
        EXPECT_EQ(bar[m]->text(), captions[m]);
    }

    // Check marks are the output menu's alone: its formats one exclusive
    // choice, font chosen at start-up, and its two shortening switches off.
    enum Mark { None, Chosen, Unchosen, Off };
    struct Item {
        const char16_t* name;
        const char16_t* caption;
        const char* shortcut;
        Mark mark = None;
    };
    // One list for each menu, in the order of the captions above. Within a caption a single &
    // marks the access key, while && shows one & to the user.
    const std::vector<Item> items[] = {
        {{u"新規保存", u"新規保存", "Ctrl+N"},
         {u"上書保存", u"上書保存", "Ctrl+S"},
         {u"線", u"", ""},
         {u"終了", u"終了(&X)", "Ctrl+Q"}},
        {{u"切り取り", u"切り取り", "Ctrl+X"},
         {u"改行切取", u"改行切取", "Ctrl+B"},
         {u"コピー", u"コピー", "Ctrl+C"},
         {u"貼り付け", u"貼り付け", "Ctrl+V"},
         {u"削除", u"削除", "Ctrl+D"}},
        {{u"ブレビュー", u"プレビュー", "Ctrl+P"},
         {u"開始色", u"開始色", "Ctrl+K"},
         {u"終了色", u"終了色", "Ctrl+E"},
         {u"グラデーション", u"グラデーション…(&G)", ""},
         {u"色の入れ替え", u"色の入れ替え(&W)", ""}},
        {{u"出力font", u"font タグ（HTML 4）(&F)", "", Chosen},
         {u"出力span", u"span タグ（HTML と CSS）(&S)", "", Unchosen},
         {u"出力bbcode", u"BBCode（掲示板）(&B)", "", Unchosen},
         {u"出力minimessage", u"MiniMessage（マイクラのサーバー）(&M)", "", Unchosen},
         {u"出力minecraft", u"Minecraft の &&#RRGGBB（チャット プラグイン）(&C)", "", Unchosen},
         {u"線3", u"", ""},
         {u"空白は色なし", u"空白に色を付けない(&N)", "", Off},
         {u"同色まとめ", u"同じ色の隣をまとめる(&G)", "", Off}},
        {{u"ヘルプ", u"ヘルプ", "Ctrl+H"},
         {u"線2", u"", ""},
         {u"バージョン", u"バージョン(&A)", ""}},
    };
    for (qsizetype m = 0; m < bar.size(); ++m) {
        const QList<QAction*> actions = bar[m]->menu()->actions();
        const std::vector<Item>& expected = items[m];
        // The count has to agree before actions are taken by index. Separators are included in it.
        ASSERT_EQ(actions.size(), std::ssize(expected)) << m;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Item& item = expected[i];
            const QAction* action = actions[static_cast<qsizetype>(i)];
            EXPECT_EQ(action->objectName(), QString::fromUtf16(item.name));
            // An empty caption in the table stands for a separator, whose text is then not
            // compared.
            EXPECT_EQ(action->isSeparator(), item.caption[0] == u'\0');
            if (!action->isSeparator()) {
                EXPECT_EQ(action->text(), QString::fromUtf16(item.caption));
            }
            // An empty string makes an empty key sequence, so items without a shortcut are checked
            // too: one added by accident would fail here.
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut)));
            EXPECT_TRUE(action->isEnabled());
            EXPECT_EQ(action->isCheckable(), item.mark != None)
                << action->objectName().toStdString();
            EXPECT_EQ(action->isChecked(), item.mark == Chosen);
            const bool inTheChoice = item.mark == Chosen || item.mark == Unchosen;
            // Only the formats belong to an action group. A shortening switch that got into it
            // would uncheck the chosen format when switched on.
            EXPECT_EQ(action->actionGroup() != nullptr, inTheChoice);
        }
    }
}

TEST_F(Form1StartUp, ExitClosesTheWindowAtOnce) {
    // Gives the window some work that could be lost, so a question before closing would have its
    // reason.
    type(u"ABC"_s);
    action(u"終了"_s)->trigger();
    EXPECT_FALSE(form->isVisible());
    // The fixture's platform records the message boxes, and none may have been asked for on the
    // way out.
    EXPECT_TRUE(platform.messageBoxes.shown.empty());
}

} // namespace
} // namespace honomitsu::testing
