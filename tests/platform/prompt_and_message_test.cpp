// The Qt message boxes and the title prompt, answered by a timer that finds
// the modal dialog, as a user would.
#include "platform/qt_message_boxes.h"
#include "platform/qt_text_prompt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace honomitsu::platform {
namespace {

using namespace Qt::StringLiterals;

// Calls answer with the first modal dialog that opens.
void whenModalOpens(std::function<void(QWidget*)> answer) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            answer(modal);
        }
    });
    poll->start(10);
}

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

// A failed save names its file; a long name must be readable whole: wrapped
// inside the box, the box on the screen, and the text as it was (nothing
// invisible added that a copy would carry).
TEST(QtMessageBoxes, ALongPathWrapsInsideTheBoxOnTheScreen) {
    const QString path = u"/tmp/no-such-folder/"_s + QString(250, u'a') + u".html"_s;
    const QString message =
        u"ファイルを保存できませんでした:\n"_s + path + u"\nNo such file or directory"_s;
    QString text;
    QRect box;
    QRect screen;
    QSize shown;  // the size of what shows the text
    QSize needed; // what its lines need, wrapped within that width
    whenModalOpens([&](QWidget* modal) {
        auto* messageBox = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(messageBox, nullptr);
        messageBox->grab(); // laid out and painted as the user sees it
        text = messageBox->text();
        box = messageBox->frameGeometry();
        screen = messageBox->screen()->availableGeometry();
        const auto* label = messageBox->findChild<QLabel*>(u"qt_msgbox_label"_s);
        ASSERT_NE(label, nullptr);
        if (label->isVisible()) { // Qt's label: its document as laid out
            shown = label->contentsRect().size();
            const auto* document = label->findChild<QTextDocument*>();
            needed = document != nullptr ? document->size().toSize()
                                         : label->fontMetrics().size(0, label->text());
        } else {
            const QWidget* widget = nullptr;
            for (const QWidget* child : messageBox->findChildren<QWidget*>()) {
                if (child->isVisible() && child->accessibleName() == message) {
                    widget = child;
                }
            }
            ASSERT_NE(widget, nullptr) << "nothing shows the text";
            shown = widget->size();
            // Every line, broken where it must be, within that width.
            QTextDocument document;
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            document.setDefaultTextOption(option);
            document.setDocumentMargin(0);
            document.setDefaultFont(widget->font());
            document.setPlainText(message);
            document.setTextWidth(shown.width());
            needed = document.size().toSize();
        }
        messageBox->accept();
    });
    QtMessageBoxes boxes;
    boxes.show(nullptr, message, MessageIcon::Error);
    EXPECT_EQ(text, message);
    EXPECT_TRUE(screen.contains(box))
        << "box " << box.x() << ',' << box.y() << ' ' << box.width() << 'x' << box.height()
        << " on " << screen.width() << 'x' << screen.height();
    EXPECT_LE(needed.width(), shown.width() + 1) << "the path is cut at the edge";
    EXPECT_LE(needed.height(), shown.height() + 1) << "lines are cut at the bottom";
}

TEST(QtTextPrompt, GivesTheTypedTextOnOkAndEmptyOnCancel) {
    QString caption;
    QString label;
    QString prefilled = u"not looked at"_s;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        label = dialog->labelText();
        prefilled = dialog->textValue();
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
        qobject_cast<QInputDialog*>(modal)->setTextValue(u"typed, then cancelled"_s);
        qobject_cast<QDialog*>(modal)->reject();
    });
    EXPECT_EQ(prompt.ask(nullptr, u"ホノミツ"_s, u"ＨＰのタイトル名は？"_s), QString());
}

// The window speaks Japanese, so Qt's own dialog buttons do too, whatever
// the desktop's locale.
TEST(QtTextPrompt, ItsButtonsSpeakJapanese) {
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(translations + u"/qtbase_ja.qm"_s)) {
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    }
    QString cancel;
    whenModalOpens([&](QWidget* modal) {
        const auto* buttons = modal->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        cancel = buttons->button(QDialogButtonBox::Cancel)->text();
        qobject_cast<QDialog*>(modal)->reject();
    });
    QtTextPrompt prompt;
    prompt.ask(nullptr, u"ホノミツ"_s, u"ＨＰのタイトル名は？"_s);
    EXPECT_EQ(cancel, u"キャンセル"_s);
}

} // namespace
} // namespace honomitsu::platform
