// The window with the keyboard alone: where Tab goes, the swatches pressed
// with Space or Return, and the mode buttons as one group.
#include "form1_fixture.h"
#include "platform/qt_keystrokes.h"

#include <QStringList>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

// Sends each key to whatever widget has the focus at that moment, so the tests follow the same
// path as a user without a mouse. Tab order is read by walking from Text1 round to Text1 again and
// noting the object names on the way. The helpers need an active window, since without one no
// widget has the focus. The swatch tests add a fake colour dialog, which records how it was opened
// and gives a prepared answer.
class Keyboard : public Form1Test {
  protected:
    // The base set-up comes first, then the fake platform's delivery is redirected to the real
    // service held by this fixture.
    void SetUp() override {
        Form1Test::SetUp();
        // The real keystroke service, so a swatch's Click really goes
        // through the window's shortcut handling.
        platform.keystrokes.deliver = [this](const QString& keys) { return keystrokes.send(keys); };
    }

    /// A key as the keyboard delivers it: to the widget that has the focus.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // Asked again at each press, because the key before may have moved the focus.
        QWidget* focused = QApplication::focusWidget();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key, modifiers);
    }

    static std::string focusedName() {
        const QWidget* focused = QApplication::focusWidget();
        return focused != nullptr ? focused->objectName().toStdString() : "(none)";
    }

    /// The controls Tab (or Shift+Tab) visits from Text1 until it is back.
    static QStringList tabStops(Qt::KeyboardModifiers modifiers = {}) {
        QStringList stops;
        // The bound ends the walk when the focus is caught in a loop that leaves Text1 out. Text1
        // itself is not part of the result.
        for (int i = 0; i < 40; ++i) {
            press(Qt::Key_Tab, modifiers);
            if (focusedName() == "Text1") {
                return stops;
            }
            stops << QString::fromStdString(focusedName());
        }
        // ADD_FAILURE and not an ASSERT, which cannot be used in a function that returns a value.
        ADD_FAILURE() << "Tab never came back to Text1: " << stops.join(u' ').toStdString();
        return stops;
    }

    /// Tabs from Text1 to the control named; false when Tab never reaches it.
    bool tabTo(const QString& name) {
        text1()->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 40 && focusedName() != name.toStdString(); ++i) {
            press(Qt::Key_Tab);
            // Back at Text1 means a full round without meeting the control, which is what happens
            // to a disabled or hidden one.
            if (focusedName() == "Text1") {
                return false;
            }
        }
        return focusedName() == name.toStdString();
    }

    platform::QtKeystrokes keystrokes;
};

const QStringList kDecorations = {u"Combo1"_s,   u"Check1_1"_s, u"Check1_2"_s,
                                  u"Check1_3"_s, u"Check1_4"_s, u"Check3"_s};

TEST_F(Keyboard, TabVisitsWhatIsInUseAndEntersTheModesAtTheChosenOne) {
    // The stops leave out Text1, where each walk begins and ends. With the inverse background, for
    // example, the walk ends on Option1_2: Label7 is greyed and so takes no Tab.
    struct Case {
        const char* what;
        bool withText;
        bool link;
        int background; // 0 off, 1 fixed, 2 inverse
        QStringList stops;
    };
    const QStringList swatches = {u"Label4"_s, u"Label5"_s};
    const Case cases[] = {
        {"at start-up", false, false, 0, QStringList{u"Check2"_s} + swatches + kDecorations},
        {"with text, the output box", true, false, 0,
         QStringList{u"Text2"_s, u"Check2"_s} + swatches + kDecorations},
        {"with the link on, the link box", false, true, 0,
         QStringList{u"Check2"_s, u"Text3"_s} + swatches + kDecorations},
        {"with one background colour: the chosen mode, then its swatch", false, false, 1,
         QStringList{u"Check2"_s} + swatches + kDecorations +
             QStringList{u"Option1_1"_s, u"Label7"_s}},
        {"with the inverse background: the chosen mode; the greyed swatch is passed", false, false,
         2, QStringList{u"Check2"_s} + swatches + kDecorations + QStringList{u"Option1_2"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case, so switches and text from the case before do not carry over.
        form = std::make_unique<window::Form1>(platform.services);
        form->load();
        QApplication::setActiveWindow(form.get());
        // The keys go to the focus widget, and there is none until the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        if (c.withText) {
            type(u"AB"_s);
        }
        if (c.link) {
            click(check(u"Check2"_s));
        }
        if (c.background > 0) {
            // With the keyboard: the switch chooses 通常背景 itself.
            ASSERT_TRUE(tabTo(u"Check3"_s));
            press(Qt::Key_Space);
            ASSERT_TRUE(check(u"Check3"_s)->isChecked());
        }
        if (c.background == 2) {
            ASSERT_TRUE(tabTo(u"Option1_1"_s));
            // An arrow key moves within the group and chooses as it moves; Tab would leave the
            // group.
            press(Qt::Key_Right);
            ASSERT_TRUE(option1(2)->isChecked());
        }
        // The preparation has left the focus on some other control, and the walk has to start at
        // Text1.
        text1()->setFocus(Qt::TabFocusReason);
        // Joined into one string, so that a failure shows both orders in full.
        EXPECT_EQ(tabStops().join(u' ').toStdString(), c.stops.join(u' ').toStdString());
        QStringList backwards = c.stops;
        // Shift+Tab must pass the same controls the other way round, the chosen mode button among
        // them.
        std::reverse(backwards.begin(), backwards.end());
        EXPECT_EQ(tabStops(Qt::ShiftModifier).join(u' ').toStdString(),
                  backwards.join(u' ').toStdString());
    }
}

TEST_F(Keyboard, ArrowKeysMoveBetweenTheModesAndChooseAsTheyGo) {
    ASSERT_TRUE(tabTo(u"Check3"_s));
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "Option1_1");
    press(Qt::Key_Right);
    EXPECT_EQ(focusedName(), "Option1_2");
    EXPECT_TRUE(option1(2)->isChecked());
    EXPECT_EQ(state().StyleFlags(kBackgroundModeSlot), kInverseBackground);
    // The inverse has no colour to pick, so the swatch goes grey as soon as the arrow arrives,
    // without Space or Return.
    EXPECT_FALSE(label(u"Label7"_s)->isEnabled());
    press(Qt::Key_Left);
    EXPECT_EQ(focusedName(), "Option1_1");
    EXPECT_TRUE(option1(1)->isChecked());
    EXPECT_EQ(state().StyleFlags(kBackgroundModeSlot), kFixedBackground);
    EXPECT_TRUE(label(u"Label7"_s)->isEnabled());
    // Shift+Tab back into the group lands on the chosen one again.
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "Label7");
    // Label7 comes after both buttons, so stepping back tells whether the group is entered at the
    // chosen button or at its last one.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "Option1_1");
}

TEST_F(Keyboard, SpaceOrReturnOnASwatchIsItsClick) {
    struct Case {
        const char16_t* swatch;
        Qt::Key key;
        // Red is the lowest byte, so 255 is pure red and 255 * 65536 pure blue. Each swatch
        // appears twice with the same preset, though the first round has already picked another
        // colour: the dialog opens on the preset, not on the last choice.
        int preset; // the colour the dialog opens on
        int role;
    };
    const Case cases[] = {
        {u"Label4", Qt::Key_Space, 255, kStartRole},
        {u"Label4", Qt::Key_Return, 255, kStartRole},
        {u"Label5", Qt::Key_Space, 255 * 65536, kEndRole},
        {u"Label5", Qt::Key_Enter, 255 * 65536, kEndRole},
        {u"Label7", Qt::Key_Return, 0, kBackgroundRole},
        {u"Label7", Qt::Key_Space, 0, kBackgroundRole},
    };
    type(u"ABC"_s);
    click(check(u"Check3"_s)); // the background on, so Label7 is in use
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.swatch);
        SCOPED_TRACE(name.toStdString() + " with key " + std::to_string(c.key));
        ASSERT_TRUE(tabTo(name));
        // Emptied for each case, so that a count of 1 belongs to this key alone.
        platform.commonDialog.colourOpenings.clear();
        // With red in the lowest byte this is red 12, green 34, blue 56, which the swatch shows as
        // 123456.
        platform.commonDialog.colourAnswers = {0x563412};
        press(c.key);
        ASSERT_EQ(platform.commonDialog.colourOpenings.size(), 1U);
        EXPECT_EQ(platform.commonDialog.colourOpenings[0].color, c.preset);
        EXPECT_EQ(label(name)->text(), u"123456"_s);
        EXPECT_EQ(state().ColorTable(kRed, c.role), 0x12);
        EXPECT_EQ(state().ColorTable(kBlue, c.role), 0x56);
        // The key and whatever the Click sends must not end up as text in the input.
        EXPECT_EQ(text1()->text(), u"ABC"_s);
        EXPECT_EQ(focusedName(), name.toStdString())
            << "the focus stays on the swatch, as after a click";
        // Other keys do nothing there.
        press(Qt::Key_A);
        // Space counts as a click only without Ctrl, so the dialog's count stays at 1.
        press(Qt::Key_Space, Qt::ControlModifier);
        EXPECT_EQ(platform.commonDialog.colourOpenings.size(), 1U);
    }
}

TEST_F(Keyboard, AClickOnASwatchLeavesTheFocusWhereItWas) {
    type(u"ABC"_s);
    platform.commonDialog.colourAnswers = {0x563412};
    click(label(u"Label4"_s));
    ASSERT_EQ(platform.commonDialog.colourOpenings.size(), 1U);
    // Typing left the focus in Text1. A mouse click does not take it away, unlike Tab, which has
    // to stop on the swatch before a key can press it.
    EXPECT_EQ(focusedName(), "Text1");
}

} // namespace
} // namespace honomitsu::testing
