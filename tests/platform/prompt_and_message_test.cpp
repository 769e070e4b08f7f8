// The Qt message boxes and the title prompt, answered by a timer that finds
// the modal dialog, as a user would.
#include "platform/qt_message_boxes.h"
#include "platform/qt_text_prompt.h"
#include "platform/wrapped_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace honomitsu::platform {
namespace {

using namespace Qt::StringLiterals;

// Calls answer with the first modal dialog that opens.
void whenModalOpens(std::function<void(QWidget*)> answer) {
    // The calls under test block until their dialog is closed, so the answer has to come from a
    // timer that ticks inside the dialog's own event loop. That is why this is called before the
    // dialog is opened.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Only one dialog is answered per call; a test that opens two has to call this again
            // before the second.
            poll->stop();
            poll->deleteLater();
            answer(modal);
        }
    });
    poll->start(10);
}

// The program's own icon and the Qt icon the message box must show for it.
struct MessageCase {
    MessageIcon icon;
    QMessageBox::Icon expected;
};

void PrintTo(const MessageCase& c, std::ostream* out) {
    *out << (c.icon == MessageIcon::Error ? "error" : "information");
}

class QtMessageBoxesTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(QtMessageBoxesTest, ShowsTheTextUnderTheApplicationTitleWithOkOnly) {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Capturing the locals by reference works because show returns only after the box has been
    // accepted, so they outlive the answer.
    whenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->accept();
    });
    QtMessageBoxes boxes;
    boxes.show(nullptr, u"ヘルプファイルがありません！"_s, GetParam().icon);
    EXPECT_EQ(caption, u"ホノミツ"_s);
    EXPECT_EQ(text, u"ヘルプファイルがありません！"_s);
    EXPECT_EQ(icon, GetParam().expected);
    EXPECT_EQ(buttons, QMessageBox::Ok);
}

INSTANTIATE_TEST_SUITE_P(Icons, QtMessageBoxesTest,
                         ::testing::Values(MessageCase{MessageIcon::Error, QMessageBox::Critical},
                                           MessageCase{MessageIcon::Information,
                                                       QMessageBox::Information}));

// A failed save names its file; a long name must be readable whole: broken
// into lines inside the box, the box on the screen, and the text as it was
// but for the line breaks (nothing invisible added that a copy would carry).
TEST(QtMessageBoxes, ALongPathWrapsInsideTheBoxOnTheScreen) {
    // The 250 letters hold no space, so ordinary wrapping between words finds no place to break
    // the path.
    const QString path = u"/tmp/no-such-folder/"_s + QString(250, u'a') + u".html"_s;
    const QString message =
        u"ファイルを保存できませんでした:\n"_s + path + u"\nNo such file or directory"_s;
    QString text;
    QRect box;
    QRect screen;
    QSize shown;  // the size of the label that shows the text
    QSize needed; // what its lines need
    whenModalOpens([&](QWidget* modal) {
        auto* messageBox = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(messageBox, nullptr);
        // Grabbing renders the box, which forces the pending layout; the sizes read below are then
        // the final ones.
        messageBox->grab(); // laid out and painted as the user sees it
        text = messageBox->text();
        box = messageBox->frameGeometry();
        screen = messageBox->screen()->availableGeometry();
        const QLabel* label = nullptr;
        // A message box can hold more than one label, such as the one for its icon, so the right
        // one is picked by its text and by being visible.
        for (const auto* child : messageBox->findChildren<QLabel*>()) {
            if (child->isVisible() && child->text() == text) {
                label = child;
            }
        }
        ASSERT_NE(label, nullptr) << "no label shows the text";
        shown = label->contentsRect().size();
        // With no flags the metrics honour line breaks: the width is that of the widest line and
        // the height that of all lines together. Comparing this with the label's contents shows
        // whether anything is cut off.
        needed = label->fontMetrics().size(0, text);
        messageBox->accept();
    });
    QtMessageBoxes boxes;
    boxes.show(nullptr, message, MessageIcon::Error);
    // Line breaks are taken out of both sides, so added breaks are allowed, but an added
    // zero-width space or a lost character makes the texts differ.
    EXPECT_EQ(QString(text).remove(u'\n'), QString(message).remove(u'\n'));
    // The message already has two line breaks of its own, so only a third or later one proves that
    // the path was broken.
    EXPECT_GT(text.count(u'\n'), message.count(u'\n')) << "the path is not broken";
    EXPECT_TRUE(screen.contains(box))
        << "box " << box.x() << ',' << box.y() << ' ' << box.width() << 'x' << box.height()
        << " on " << screen.width() << 'x' << screen.height();
    // One pixel of slack allows for rounding between the measured text and the laid out label.
    EXPECT_LE(needed.width(), shown.width() + 1) << "the path is cut at the edge";
    EXPECT_LE(needed.height(), shown.height() + 1) << "lines are cut at the bottom";
}

// Words break only where they must; the breaks between words stay spaces.
TEST(BreakWideWords, BreaksOnlyWordsWiderThanTheWidth) {
    QFont font;
    const int widest = 200;
    const QString wide = QString(120, u'x');
    const QString broken = BreakWideWords(u"a short line\n"_s + wide + u" end"_s, font, widest);
    const QStringList lines = broken.split(u'\n');
    // Unbroken, the text has two lines. A third one shows that the 120 letters really were wider
    // than 200 pixels in this font and were split.
    ASSERT_GT(lines.size(), 2);
    EXPECT_EQ(lines.constFirst(), u"a short line"_s);
    // The space before "end" stays a space: the short word follows the last piece of the wide one
    // on the same line.
    EXPECT_TRUE(lines.constLast().endsWith(u" end"_s));
    const QFontMetrics metrics(font);
    // Checked word by word, not line by line, since a line may be wider than the limit as long as
    // it can still wrap at a space.
    for (const QString& line : lines) {
        for (const QString& word : line.split(u' ')) {
            EXPECT_LE(metrics.horizontalAdvance(word), widest) << word.toStdString();
        }
    }
    EXPECT_EQ(QString(broken).remove(u'\n'), u"a short line"_s + wide + u" end"_s);
    // A word that fits comes back unchanged, even in a script that is written without spaces.
    EXPECT_EQ(BreakWideWords(u"ホノミツ"_s, font, widest), u"ホノミツ"_s);
}

TEST(QtTextPrompt, GivesTheTypedTextOnOkAndEmptyOnCancel) {
    QString caption;
    QString label;
    // Starts out filled, so the isEmpty check below passes only if the answer ran and found an
    // empty field.
    QString prefilled = u"not looked at"_s;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        label = dialog->labelText();
        prefilled = dialog->textValue();
        // Quotes, ampersands and angle brackets must come back exactly as typed; the prompt
        // neither escapes nor strips them.
        dialog->setTextValue(u"ホノミツ<&\"テスト>"_s);
        dialog->accept();
    });
    QtTextPrompt prompt;
    EXPECT_EQ(prompt.ask(nullptr, u"ホノミツ"_s, u"ＨＰのタイトル名は？"_s),
              u"ホノミツ<&\"テスト>"_s);
    EXPECT_EQ(caption, u"ホノミツ"_s);
    EXPECT_EQ(label, u"ＨＰのタイトル名は？"_s);
    EXPECT_TRUE(prefilled.isEmpty());

    whenModalOpens([](QWidget* modal) {
        // Text is entered before the cancel to show that it is dropped and not returned.
        qobject_cast<QInputDialog*>(modal)->setTextValue(u"typed, then cancelled"_s);
        qobject_cast<QDialog*>(modal)->reject();
    });
    // Qt compares a null and an empty QString as equal, so this accepts either and says nothing
    // about which one ask returns.
    EXPECT_EQ(prompt.ask(nullptr, u"ホノミツ"_s, u"ＨＰのタイトル名は？"_s), QString());
}

} // namespace
} // namespace honomitsu::platform
