// The link box Text3's own pastes (Shift+Insert, the middle button, its
// menu): read through the program's clipboard, as Ctrl+V reads, and bound to
// the longest address the command line's --link takes too.
#include "form1_fixture.h"
#include "generator/link_limit.h"

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

class LinkPaste : public Form1Test {
  protected:
    void SetUp() override {
        Form1Test::SetUp();
        check(u"Check2"_s)->click(); // the link on: Text3 enabled, empty, focused
        ASSERT_TRUE(text3()->hasFocus());
        QTest::keyClicks(text3(), u"old"_s);
    }
    void pasteInText3() { QTest::keyClick(text3(), Qt::Key_Insert, Qt::ShiftModifier); }
};

struct LinkCase {
    const char* name;
    QString clipboard;
    bool failing;
    QString text3;   // afterwards
    QString message; // shown, or empty for none
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

class LinkPastes : public LinkPaste, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkPastes, GoInWholeOrNotAtAll) {
    const LinkCase& c = GetParam();
    platform.clipboard.content = c.clipboard;
    platform.clipboard.failing = c.failing;
    pasteInText3();
    EXPECT_EQ(text3()->text(), c.text3);
    ASSERT_EQ(platform.messageBoxes.shown.size(), c.message.isEmpty() ? 0U : 1U);
    if (!c.message.isEmpty()) {
        EXPECT_EQ(platform.messageBoxes.shown.front().text, c.message);
    }
    EXPECT_EQ(platform.clipboard.calls, std::vector<QString>{u"textForInput"_s});
}

const QString kTooLong = u"貼り付ける文字が長すぎます。URLは2048文字までです。"_s;

INSTANTIATE_TEST_SUITE_P(
    Text3, LinkPastes,
    ::testing::Values(
        LinkCase{"fits", u"/top.html"_s, false, u"old/top.html"_s, {}},
        LinkCase{"fillsTheBox",
                 QString(kMaxLinkUnits - 3, u'a'),
                 false,
                 u"old"_s + QString(kMaxLinkUnits - 3, u'a'),
                 {}},
        LinkCase{"oneTooMany", QString(kMaxLinkUnits - 2, u'a'), false, u"old"_s, kTooLong},
        LinkCase{"megabytes", QString(5'000'000, u'a'), false, u"old"_s, kTooLong},
        LinkCase{"unreadable", u"x"_s, true, u"old"_s, u"クリップボードを使えませんでした。"_s}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace honomitsu::testing
