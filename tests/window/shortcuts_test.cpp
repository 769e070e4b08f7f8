// The window's shortcuts take the keys away from a focused text box.
#include "form1_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

struct ShortcutCase {
    const char16_t* action;
    Qt::Key key;
    const char16_t* inputAfter = u"ABCDEF"; // what the command itself leaves in Text1
};

void PrintTo(const ShortcutCase& c, std::ostream* out) {
    *out << QString::fromUtf16(c.action).toStdString();
}

class Shortcuts : public Form1Test, public ::testing::WithParamInterface<ShortcutCase> {
  protected:
    void SetUp() override {
        Form1Test::SetUp();
        // Something the box would paste if it handled Ctrl+V itself.
        QGuiApplication::clipboard()->setText(u"PASTED"_s);
        // What the window's own paste takes, from its clipboard service.
        platform.clipboard.content = u"FAKE"_s;
    }
};

// QTest::keyClick sends the ShortcutOverride to the widget it is given, so
// the keys go to the text box itself, as the keyboard's would.
TEST_P(Shortcuts, RunTheMenuCommandInTheInputBox) {
    const ShortcutCase& c = GetParam();
    type(u"ABCDEF"_s);
    text1()->setSelection(1, 3);
    QSignalSpy fired(action(QString::fromUtf16(c.action)), &QAction::triggered);
    QTest::keyClick(text1(), c.key, Qt::ControlModifier);
    EXPECT_EQ(fired.count(), 1);
    // The command's own result, not the box's cut, paste or backspace of the selection.
    EXPECT_EQ(text1()->text(), QString::fromUtf16(c.inputAfter));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"PASTED"_s); // no copy of its own
}

TEST_P(Shortcuts, RunTheMenuCommandInTheLinkBox) {
    const ShortcutCase& c = GetParam();
    click(check(u"Check2"_s));
    typeInto(text3(), u"top.html"_s);
    text3()->setSelection(0, 3);
    QSignalSpy fired(action(QString::fromUtf16(c.action)), &QAction::triggered);
    QTest::keyClick(text3(), c.key, Qt::ControlModifier);
    EXPECT_EQ(fired.count(), 1);
    EXPECT_EQ(text3()->text(), u"top.html"_s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"PASTED"_s);
}

TEST_P(Shortcuts, RunTheMenuCommandInTheOutputBox) {
    const ShortcutCase& c = GetParam();
    type(u"AB"_s);
    text2()->setFocus();
    text2()->selectAll();
    QSignalSpy fired(action(QString::fromUtf16(c.action)), &QAction::triggered);
    QTest::keyClick(text2(), c.key, Qt::ControlModifier);
    EXPECT_EQ(fired.count(), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"PASTED"_s);
}

INSTANTIATE_TEST_SUITE_P(
    EveryItem, Shortcuts,
    ::testing::Values(ShortcutCase{u"コピー", Qt::Key_C}, ShortcutCase{u"切り取り", Qt::Key_X, u""},
                      ShortcutCase{u"貼り付け", Qt::Key_V, u"FAKE"},
                      ShortcutCase{u"ヘルプ", Qt::Key_H}, ShortcutCase{u"改行切取", Qt::Key_B, u""},
                      ShortcutCase{u"削除", Qt::Key_D, u""}, ShortcutCase{u"ブレビュー", Qt::Key_P},
                      ShortcutCase{u"開始色", Qt::Key_K}, ShortcutCase{u"終了色", Qt::Key_E},
                      ShortcutCase{u"新規保存", Qt::Key_N}, ShortcutCase{u"上書保存", Qt::Key_S}),
    [](const auto& info) { return std::string("Ctrl") + static_cast<char>(info.param.key); });

TEST_F(Form1Test, CtrlQEndsTheProgramFromTheInputBox) {
    type(u"unsaved"_s);
    QTest::keyClick(text1(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Form1Test, OrdinaryKeysStillReachTheInputBox) {
    type(u"AB"_s);
    QTest::keyClick(text1(), Qt::Key_Backspace);
    QTest::keyClick(text1(), Qt::Key_Home);
    type(u"Z"_s);
    EXPECT_EQ(text1()->text(), u"ZA"_s);
    EXPECT_EQ(state().TextLength, 2);
}

TEST_F(Form1Test, AltOpensTheMenusByTheirAccessKeys) {
    QTest::keyClick(form.get(), Qt::Key_K, Qt::AltModifier);
    QMenu* tools = form->findChild<QMenu*>(u"機能"_s);
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([tools] { return tools->isVisible(); }, 1000));
    tools->close();
    QTest::keyClick(form.get(), Qt::Key_H, Qt::AltModifier);
    QMenu* help = form->findChild<QMenu*>(u"説明"_s);
    EXPECT_TRUE(QTest::qWaitFor([help] { return help->isVisible(); }, 1000));
    help->close();
}

} // namespace
} // namespace honomitsu::testing
