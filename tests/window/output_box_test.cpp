// The output box as a read-only text box: selecting with the keyboard and the
// mouse, the highlight, its context menu, and what a screen reader reads.
#include "form1_fixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

// Where the A of ABC is in its markup.
const int kA = static_cast<int>(kAbcBody.indexOf(u'A'));

class OutputBoxTest : public Form1Test {
  protected:
    void SetUp() override {
        Form1Test::SetUp();
        type(u"ABC"_s);
        ASSERT_EQ(output(), kAbcBody);
        text2()->setFocus();
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const {
        QTest::keyClick(text2(), key, modifiers);
    }
    /// The middle of the character at offset, in the box's coordinates.
    QPoint at(int offset) const { return text2()->characterRect(offset).center(); }

    /// Pixels in the box of the palette's highlight colour.
    int highlightPixels() const {
        const QImage image = text2()->grab().toImage();
        const QColor highlight = text2()->palette().color(QPalette::Active, QPalette::Highlight);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixelColor(x, y) == highlight ? 1 : 0;
            }
        }
        return count;
    }
};

// The box moves and selects as a line edit does: each sequence of keys,
// from the same text and caret, leaves both with the same caret and
// selection. The texts hold what markup is made of: tags, an address with
// its marks, kana with spaces and an emoji, right-to-left letters.
TEST_F(OutputBoxTest, KeysMoveAndSelectAsInALineEdit) {
    using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers none;
    const auto times = [](int count, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return Keys(static_cast<std::size_t>(count), {key, modifiers});
    };
    struct Sequence {
        const char* name;
        int from; // the caret before the keys; -1 for the end
        Keys keys;
    };
    const Sequence sequences[] = {
        {"Home", -1, {{Qt::Key_Home, none}}},
        {"End", 0, {{Qt::Key_End, none}}},
        {"Shift+Home", -1, {{Qt::Key_Home, shift}}},
        {"Shift+End", 3, {{Qt::Key_End, shift}}},
        {"Shift+Home, Shift+End", 7, {{Qt::Key_Home, shift}, {Qt::Key_End, shift}}},
        {"Ctrl+A", 4, {{Qt::Key_A, ctrl}}},
        {"Right, Right, Left",
         0,
         {{Qt::Key_Right, none}, {Qt::Key_Right, none}, {Qt::Key_Left, none}}},
        {"Left at the start, Right at the end",
         0,
         {{Qt::Key_Left, none}, {Qt::Key_End, none}, {Qt::Key_Right, none}}},
        {"Shift+Right twice", 0, times(2, Qt::Key_Right, shift)},
        {"End, Shift+Left", -1, {{Qt::Key_Left, shift}}},
        {"End, Shift+Left, Left", -1, {{Qt::Key_Left, shift}, {Qt::Key_Left, none}}},
        {"Shift+Right twice, Right",
         2,
         {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Right, none}}},
        {"Shift+Left twice, Right",
         6,
         {{Qt::Key_Left, shift}, {Qt::Key_Left, shift}, {Qt::Key_Right, none}}},
        {"Shift+Right, Shift+Left back", 2, {{Qt::Key_Right, shift}, {Qt::Key_Left, shift}}},
        {"Ctrl+Right x3", 0, times(3, Qt::Key_Right, ctrl)},
        {"Ctrl+Right x6", 0, times(6, Qt::Key_Right, ctrl)},
        {"Ctrl+Left x3", -1, times(3, Qt::Key_Left, ctrl)},
        {"Ctrl+Left x6", -1, times(6, Qt::Key_Left, ctrl)},
        {"Shift+Ctrl+Right x2", 0, times(2, Qt::Key_Right, ctrl | shift)},
        {"Shift+Ctrl+Left x2", -1, times(2, Qt::Key_Left, ctrl | shift)},
        {"Shift+Right, Ctrl+Right", 1, {{Qt::Key_Right, shift}, {Qt::Key_Right, ctrl}}},
        {"Shift+Left, Ctrl+Left", 9, {{Qt::Key_Left, shift}, {Qt::Key_Left, ctrl}}},
        // Keys a line edit leaves alone.
        {"Ctrl+Home, Shift+Ctrl+End", 5, {{Qt::Key_Home, ctrl}, {Qt::Key_End, ctrl | shift}}},
        {"Up, Shift+Down", 4, {{Qt::Key_Up, none}, {Qt::Key_Down, shift}}},
        {"PageUp, Shift+PageDown", 4, {{Qt::Key_PageUp, none}, {Qt::Key_PageDown, shift}}},
    };
    const QString texts[] = {
        kAbcBody,
        u"<a href=\"https://example.com/a_b-c?d=1&e=2\"><font color=\"#FF0000\">x</font></a>"_s,
        u"<font size=\"3\">あいう えお  A\U0001F600B</font>"_s,
        u"<a href=\"\u05E9\u05DC\u05D5\u05DD\">word word</a>"_s,
    };
    // Where the caret is and what is selected, shown together in a failure.
    const auto where = [](int caret, int start, const QString& selected) {
        return std::to_string(caret) + " from " + std::to_string(start) + " [" +
               selected.toStdString() + "]";
    };
    QLineEdit edit;
    for (const QString& text : texts) {
        for (const Sequence& sequence : sequences) {
            SCOPED_TRACE(text.toStdString() + " / " + sequence.name);
            edit.setText(text);
            text2()->setText(text);
            const int from = sequence.from < 0 ? static_cast<int>(text.size()) : sequence.from;
            edit.setCursorPosition(from);
            text2()->setCursorPosition(from);
            for (const auto& [pressed, modifiers] : sequence.keys) {
                QTest::keyClick(&edit, pressed, modifiers);
                key(pressed, modifiers);
            }
            const int editStart =
                edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
            EXPECT_EQ(where(text2()->cursorPosition(), text2()->selectionStart(),
                            text2()->selectedText()),
                      where(edit.cursorPosition(), editStart, edit.selectedText()));
            EXPECT_EQ(text2()->text(), text); // read only, whatever the keys
        }
    }
}

// Runs the same ways in and out of focus on a line edit or on the box, each
// between two other line edits in a window of their own, and says where the
// caret and the selection end after each.
template <typename Box> std::vector<std::string> FocusSteps(const QString& text) {
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* box = new Box(&window);
    auto* after = new QLineEdit(&window);
    QWidget::setTabOrder(before, box);
    QWidget::setTabOrder(box, after);
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));

    std::vector<std::string> seen;
    const auto note = [&](const char* step) {
        seen.push_back(std::string(step) + ": focus " + (box->hasFocus() ? "in" : "out") +
                       ", caret " + std::to_string(box->cursorPosition()) + ", [" +
                       box->selectedText().toStdString() + "]");
    };
    const auto reset = [&] {
        before->setFocus();
        box->setText(text);
        box->setCursorPosition(2);
    };
    reset();
    QTest::keyClick(before, Qt::Key_Tab);
    note("Tab");
    reset();
    after->setFocus();
    QTest::keyClick(after, Qt::Key_Backtab);
    note("Shift+Tab");
    reset();
    box->setFocus(Qt::OtherFocusReason);
    note("focus by the program");
    // A part selected, then Tab away and Shift+Tab back.
    box->setSelection(1, 3);
    QTest::keyClick(box, Qt::Key_Tab);
    note("part selected, Tab away");
    QTest::keyClick(after, Qt::Key_Backtab);
    note("and Shift+Tab back");
    // The context menu takes the focus for a moment and keeps the selection.
    box->setSelection(1, 3);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(4, 4),
                              box->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(box, &request);
    QWidget* menu = QApplication::activePopupWidget();
    EXPECT_NE(menu, nullptr);
    if (menu != nullptr) {
        menu->close();
    }
    note("after the context menu");
    return seen;
}

TEST_F(OutputBoxTest, FocusSelectsAsInALineEdit) {
    EXPECT_EQ(FocusSteps<window::OutputBox>(kAbcBody), FocusSteps<QLineEdit>(kAbcBody));
}

TEST_F(OutputBoxTest, TheSelectionIsHighlighted) {
    key(Qt::Key_Home);
    EXPECT_EQ(highlightPixels(), 0);
    key(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_GT(highlightPixels(), 200);
}

TEST_F(OutputBoxTest, TheMouseSelectsByDraggingAndWordsByDoubleClicking) {
    // <font color="#FF0000">: drag from the f of font to the c of color.
    QTest::mousePress(text2(), Qt::LeftButton, {}, at(1) - QPoint(2, 0));
    QTest::mouseMove(text2(), at(7) - QPoint(2, 0));
    QTest::mouseRelease(text2(), Qt::LeftButton, {}, at(7) - QPoint(2, 0));
    EXPECT_EQ(text2()->selectedText(), u"font c"_s);
    // A Shift+click stretches the selection.
    QTest::mouseClick(text2(), Qt::LeftButton, Qt::ShiftModifier, at(11) - QPoint(2, 0));
    EXPECT_EQ(text2()->selectedText(), u"font color"_s);
    // A double click selects the word under the pointer, wherever on its
    // letters: color is at 6..10, with a space before it and = after it.
    const QRect first = text2()->characterRect(6);
    const QRect last = text2()->characterRect(10);
    for (const QPoint point : {at(8), first.topLeft() + QPoint(1, first.height() / 2),
                               last.topRight() + QPoint(-1, last.height() / 2)}) {
        QTest::mouseDClick(text2(), Qt::LeftButton, {}, point);
        EXPECT_EQ(text2()->selectedText(), u"color"_s) << "at x " << point.x();
    }
    // A plain click ends the selection.
    QTest::mouseClick(text2(), Qt::LeftButton, {}, at(3));
    EXPECT_FALSE(text2()->hasSelectedText());

    // A link may hold a word of any length: all of it is selected.
    const QString word(1000, u'a');
    text2()->setText(u"<a href=\""_s + word + u"\">"_s);
    text2()->setCursorPosition(900);
    QTest::mouseDClick(text2(), Qt::LeftButton, {}, at(890));
    EXPECT_EQ(text2()->selectedText(), word);
}

TEST_F(OutputBoxTest, TheContextMenuCopiesTheSelectionAndSelectsAll) {
    QGuiApplication::clipboard()->setText(u"before"_s);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at(2), text2()->mapToGlobal(at(2)));
    QApplication::sendEvent(text2(), &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), u"コピー"_s);
    EXPECT_TRUE(actions[1]->text().startsWith(u"すべて選択"_s));
    EXPECT_FALSE(actions[0]->isEnabled()); // nothing selected yet
    EXPECT_TRUE(actions[1]->isEnabled());
    actions[1]->trigger();
    menu->close();
    EXPECT_EQ(text2()->selectedText(), kAbcBody);

    text2()->setSelection(kA, 1);
    std::unique_ptr<QMenu> second(text2()->createContextMenu());
    ASSERT_TRUE(second->actions()[0]->isEnabled());
    second->actions()[0]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"A"_s);
    EXPECT_EQ(platform.clipboard.content, QString()); // the window's own clipboard untouched
}

TEST_F(OutputBoxTest, AScreenReaderReadsTheWholeMarkup) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(text2());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_EQ(accessible->text(QAccessible::Name), u"出力場所"_s);
    EXPECT_EQ(accessible->text(QAccessible::Value), kAbcBody);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), kAbcBody.size());
    EXPECT_EQ(text->text(0, text->characterCount()), kAbcBody);
    EXPECT_EQ(text->text(kA, kA + 1), u"A"_s);

    text2()->setSelection(1, 4);
    int start = -1;
    int end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 5));
    EXPECT_EQ(text->cursorPosition(), 5);
    text->setSelection(0, kA, kA + 1);
    EXPECT_EQ(text2()->selectedText(), u"A"_s);

    // Where a character is on the screen, and back.
    const QRect first = text->characterRect(1);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(QRect(text2()->mapToGlobal(QPoint(0, 0)), text2()->size()).contains(first));
    EXPECT_EQ(text->offsetAtPoint(first.center()), 1);

    // So do the letters of a right-to-left link, drawn leftwards.
    text2()->setText(u"<a href=\"\u05E9\u05DC\u05D5\u05DD\">"_s);
    text2()->setCursorPosition(0);
    for (int offset = 9; offset < 13; ++offset) {
        const QRect letter = text->characterRect(offset);
        ASSERT_FALSE(letter.isEmpty()) << "offset " << offset;
        EXPECT_EQ(text->offsetAtPoint(letter.center()), offset);
    }
}

// AT-SPI counts characters, not UTF-16 units: behind an emoji, which takes
// two units, every offset a reader is given or gives is one less.
TEST_F(OutputBoxTest, AScreenReaderCountsCharactersNotUnits) {
    const QString markup = u"<font>\U0001F600x\U0001F601</font>"_s; // x: unit 8, character 7
    text2()->setText(markup);
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(text2())->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), markup.size() - 2);
    EXPECT_EQ(text->text(0, text->characterCount()), markup);
    EXPECT_EQ(text->text(6, 9), u"\U0001F600x\U0001F601"_s);

    text2()->setCursorPosition(9);
    EXPECT_EQ(text->cursorPosition(), 8);
    text->setCursorPosition(7);
    EXPECT_EQ(text2()->cursorPosition(), 8);

    text->setSelection(0, 7, 9);
    EXPECT_EQ(text2()->selectedText(), u"x\U0001F601"_s);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(7, 9));

    const QString word = text->textAtOffset(8, QAccessible::CharBoundary, &start, &end);
    EXPECT_EQ(word, u"\U0001F601"_s);
    EXPECT_EQ(std::pair(start, end), std::pair(8, 9));
    EXPECT_EQ(text->offsetAtPoint(text->characterRect(7).center()), 7);
}

TEST_F(OutputBoxTest, ALongOutputShowsOnlyThePartInView) {
    type(QString(200, u'あ'));
    const int last = static_cast<int>(output().size()) - 1;
    text2()->setCursorPosition(0);
    EXPECT_FALSE(text2()->characterRect(0).isEmpty());
    EXPECT_TRUE(text2()->characterRect(last).isEmpty());
    key(Qt::Key_End);
    EXPECT_TRUE(text2()->characterRect(0).isEmpty());
    EXPECT_FALSE(text2()->characterRect(last).isEmpty());
    // The last character stands at the right edge of the text.
    EXPECT_GT(text2()->characterRect(last).right(), text2()->width() * 9 / 10);
    key(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(text2()->selectedText(), output());
}

TEST_F(OutputBoxTest, ADragPastEitherEdgeScrollsOn) {
    type(QString(200, u'あ'));
    const QPoint middle = text2()->rect().center();
    struct Case {
        const char* edge;
        Qt::Key start;
        QPoint past;
    };
    const Case cases[] = {
        {"left", Qt::Key_End, QPoint(-20, middle.y())},
        {"right", Qt::Key_Home, QPoint(text2()->width() + 20, middle.y())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        key(c.start);
        QTest::mousePress(text2(), Qt::LeftButton, {}, middle);
        int selected = 0;
        for (int move = 0; move < 5; ++move) {
            // QTest::mouseMove with a button held sends the move to the box.
            QMouseEvent drag(QEvent::MouseMove, c.past, text2()->mapToGlobal(c.past), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(text2(), &drag);
            const int now = static_cast<int>(text2()->selectedText().size());
            EXPECT_GT(now, selected) << "move " << move;
            selected = now;
        }
        QTest::mouseRelease(text2(), Qt::LeftButton, {}, c.past);
    }
}

} // namespace
} // namespace honomitsu::testing
