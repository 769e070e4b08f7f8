// The input box's check of the user's edits, and its own pastes routed
// through the program's clipboard.
#include "fakes/fake_clipboard.h"
#include "window/input_text.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

namespace honomitsu::window {
namespace {

using namespace Qt::StringLiterals;

// Hands strings straight to the validator, with no line edit between, and checks its verdict on
// whole, halved and empty text.
const QString kEmoji = QString::fromUtf16(u"😀");

TEST(InputLineValidator, RefusesHalfAPair) {
    InputLineValidator validator(nullptr);
    int position = 0;
    QString whole = QStringLiteral("a") + kEmoji;
    EXPECT_EQ(validator.validate(whole, position), QValidator::Acceptable);
    QString high = QStringLiteral("a") + kEmoji.at(0);
    EXPECT_EQ(validator.validate(high, position), QValidator::Invalid);
    QString low = QString(kEmoji.at(1)) + QStringLiteral("a");
    EXPECT_EQ(validator.validate(low, position), QValidator::Invalid);
    QString empty;
    EXPECT_EQ(validator.validate(empty, position), QValidator::Acceptable);
}

// Text that arrives with line breaks other than by a paste (a drop, an input
// method's commit) is made one line, and the caret stays after what it was
// after.
TEST(InputLineValidator, MakesLineBreaksOneLine) {
    struct Case {
        const char* name;
        QString input;
        int position;
        QString line;
        int linePosition;
    };
    const Case cases[] = {
        {"dropInTheMiddle", u"XA\r\nY"_s, 4, u"XA Y"_s, 3},
        {"trailingBreakDropped", u"XYA\n"_s, 4, u"XYA"_s, 3},
        {"caretInsideACrLf", u"A\r\nB"_s, 2, u"A B"_s, 2},
        {"caretBeforeTheBreaks", u"A\r\rB"_s, 0, u"A  B"_s, 0},
        {"noBreakLeftAlone", u"A\tB"_s, 1, u"A\tB"_s, 1},
    };
    const InputLineValidator validator(nullptr);
    for (const Case& c : cases) {
        QString input = c.input;
        int position = c.position;
        EXPECT_EQ(validator.validate(input, position), QValidator::Acceptable) << c.name;
        EXPECT_EQ(input, c.line) << c.name;
        EXPECT_EQ(position, c.linePosition) << c.name;
    }
    QString halfPair = u"A\n"_s + kEmoji.at(0);
    int position = 0;
    EXPECT_EQ(validator.validate(halfPair, position), QValidator::Invalid);
}

// QLineEdit keeps an LF in its text and only shows it as a space; with the
// validator the box holds the space it shows.
TEST(InputLineValidator, TheBoxHoldsWhatAnInputMethodCommits) {
    QLineEdit box;
    box.setValidator(new InputLineValidator(&box));
    QInputMethodEvent commit;
    commit.setCommitString(u"AB\nCD\n"_s);
    QApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.text(), u"AB CD"_s);
}

// Shift+Insert pastes at the caret, the clipboard's text made one line
// before it is fitted to the room left in the box.
TEST(RoutePastesThroughClipboard, PastesOneLineIntoTheRoomLeft) {
    struct Case {
        const char* name;
        QString before;
        int caret;
        QString clipboard;
        QString after;
    };
    const Case cases[] = {
        {"atTheCaret", u"XY"_s, 1, u"A\r\nB\n"_s, u"XA BY"_s},
        {"everyKind", u""_s, 0, u"A\nB\rC\r\n"_s, u"A B C"_s},
        {"intoTheLastRoom", QString(250, u'x'), 250, u"A\r\n"_s.repeated(100),
         QString(250, u'x') + u"A A A"_s},
    };
    for (const Case& c : cases) {
        QLineEdit box;
        box.setMaxLength(255);
        testing::FakeClipboard clipboard;
        bool unreadable = false;
        RoutePastesThroughClipboard(box, clipboard, {[&] { unreadable = true; }, {}});
        box.setText(c.before);
        box.setCursorPosition(c.caret);
        clipboard.content = c.clipboard;
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(box.text(), c.after) << c.name;
        EXPECT_FALSE(unreadable);
    }
}

} // namespace
} // namespace honomitsu::window
