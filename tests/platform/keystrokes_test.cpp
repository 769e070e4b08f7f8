// The keystroke notation and its delivery to the window's own shortcuts.
#include "platform/qt_keystrokes.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace honomitsu::platform {
namespace {

using namespace Qt::StringLiterals;

// One input and the key combinations it must give, in the order they are to be pressed. The name
// becomes part of the test's name, so it may hold only letters and digits.
struct ParseCase {
    const char* name;
    const char* keys;
    std::vector<QKeyCombination> expected;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

class ParseKeystrokesTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseKeystrokesTest, ReadsTheNotation) {
    const auto parsed = ParseKeystrokes(QString::fromLatin1(GetParam().keys));
    // Stops the test here, because dereferencing an empty optional on the next line would be
    // undefined.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, GetParam().expected);
}

// A modifier covers either the single key after it or a whole group: "^(ab)" gives Ctrl+A and then
// Ctrl+B. It ends with that key or group, so in "+%(x)1" Shift and Alt add up on X while the 1
// comes out bare.
INSTANTIATE_TEST_SUITE_P(
    Notation, ParseKeystrokesTest,
    ::testing::Values(ParseCase{"CtrlK", "^(k)", {QKeyCombination(Qt::ControlModifier, Qt::Key_K)}},
                      ParseCase{"CtrlE", "^(e)", {QKeyCombination(Qt::ControlModifier, Qt::Key_E)}},
                      ParseCase{"CtrlWithoutParentheses",
                                "^k",
                                {QKeyCombination(Qt::ControlModifier, Qt::Key_K)}},
                      ParseCase{"CtrlOnAGroup",
                                "^(ab)",
                                {QKeyCombination(Qt::ControlModifier, Qt::Key_A),
                                 QKeyCombination(Qt::ControlModifier, Qt::Key_B)}},
                      ParseCase{"ShiftAltThenPlain",
                                "+%(x)1",
                                {QKeyCombination(Qt::ShiftModifier | Qt::AltModifier, Qt::Key_X),
                                 QKeyCombination(Qt::NoModifier, Qt::Key_1)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseKeystrokes, RefusesWhatIsNotTheNotation) {
    // An empty text, a modifier with no key after it, an empty or unclosed group and characters
    // outside the notation are all refused. The last entry shows that a good start does not help:
    // "^(k)" alone would parse, but the dangling "^" makes the whole text fail.
    for (const char* keys : {"", "^", "^()", "^(k", "^(!)", "~", "^(k)^"}) {
        EXPECT_FALSE(ParseKeystrokes(QString::fromLatin1(keys)).has_value()) << keys;
    }
}

TEST(QtKeystrokes, FiresTheWindowShortcutBeforeReturning) {
    QMainWindow window;
    auto* edit = new QLineEdit(&window);
    window.setCentralWidget(edit);
    auto* action = new QAction(&window);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    // A shortcut only works for an action that belongs to a widget, so the action has to be added
    // to the window.
    window.addAction(action);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    // Window activation may arrive asynchronously, and the shortcut needs an active window, so the
    // test does not go on without one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();

    QSignalSpy fired(action, &QAction::triggered);
    QtKeystrokes keystrokes;
    EXPECT_TRUE(keystrokes.send(u"^(k)"_s));
    EXPECT_EQ(fired.count(), 1); // synchronously, no event loop turn needed
    // The edit has the focus, so a K that slipped past the shortcut as typed text would show up
    // here.
    EXPECT_TRUE(edit->text().isEmpty());
    // Text that does not parse gives false and presses nothing, so the count below stays at 1.
    EXPECT_FALSE(keystrokes.send(u"^(?)"_s));
    EXPECT_EQ(fired.count(), 1);
}

TEST(QtKeystrokes, SurvivesACommandThatClosesItsWindow) {
    auto window = std::make_unique<QMainWindow>();
    auto* edit = new QLineEdit(window.get());
    window->setCentralWidget(edit);
    auto* close = new QAction(window.get());
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    window->addAction(close);
    // The window closes while send is still delivering the key to it, which is the situation this
    // test is about. Closing only hides the window here; the unique_ptr keeps the object alive for
    // the checks below.
    QObject::connect(close, &QAction::triggered, window.get(), [&window] { window->close(); });
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    edit->setFocus();

    QtKeystrokes keystrokes;
    EXPECT_TRUE(keystrokes.send(u"^(q)"_s));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(keystrokes.send(u"^(q)"_s)); // no window of ours has the focus
}

TEST(QtKeystrokes, SendsNothingWithoutAnActiveWindow) {
    QMainWindow window;
    auto* edit = new QLineEdit(u"ABC"_s, &window);
    window.setCentralWidget(edit);
    auto* action = new QAction(&window);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    window.addAction(action);
    window.show();
    edit->setFocus();
    // With the caret at the start, a Ctrl+K that reached the box would take all of "ABC", so the
    // last check would notice it.
    edit->setCursorPosition(0);
    QApplication::setActiveWindow(nullptr);

    QSignalSpy fired(action, &QAction::triggered);
    QtKeystrokes keystrokes;
    EXPECT_FALSE(keystrokes.send(u"^(k)"_s));
    EXPECT_EQ(fired.count(), 0);
    EXPECT_EQ(edit->text(), u"ABC"_s); // not deleted to the end of the line either
}

} // namespace
} // namespace honomitsu::platform
