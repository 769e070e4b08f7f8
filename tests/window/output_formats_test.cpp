// The menu 出力(&O): each format chosen with the keyboard alone, its markup
// in the output box and on the clipboard, the strip, and the controls of the
// switches a format cannot say.
#include "form1_fixture.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QToolTip>
#include <vector>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

/// A window format: its menu item, its place in the menu, and "ABC" in the
/// start-up colours (red, purple, blue) as the format writes it.
struct WindowFormat {
    const char* name;
    const char16_t* item;
    int place; // Down presses from the menu's first item
    bool html;
    const char16_t* abc;
};

const WindowFormat kWindowFormats[] = {
    {"font", u"出力font", 0, true,
     u"<font color=\"#FF0000\">A</font><font color=\"#800080\">B</font>"
     u"<font color=\"#0000FF\">C</font>"},
    {"span", u"出力span", 1, true,
     u"<span style=\"color:#FF0000\">A</span><span style=\"color:#800080\">B</span>"
     u"<span style=\"color:#0000FF\">C</span>"},
    {"bbcode", u"出力bbcode", 2, false,
     u"[color=#FF0000]A[/color][color=#800080]B[/color][color=#0000FF]C[/color]"},
    {"minimessage", u"出力minimessage", 3, false, u"<#FF0000>A<#800080>B<#0000FF>C"},
    {"minecraft", u"出力minecraft", 4, false, u"&#FF0000A&#800080B&#0000FFC"},
};

class OutputFormats : public Form1Test {
  protected:
    QMenu* outputMenu() const { return find<QMenu>(u"出力"_s); }

    void choose(const WindowFormat& format) const {
        action(QString::fromUtf16(format.item))->trigger();
    }

    /// A key to whatever has the keyboard: the open menu, or the focus widget.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = QApplication::activePopupWidget();
        if (target == nullptr) {
            target = QApplication::focusWidget();
        }
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }

    /// Alt+O, Down presses times Down, Return: as a keyboard user picks an item.
    void pickWithKeyboard(int downs) {
        press(Qt::Key_O, Qt::AltModifier);
        QMenu* menu = outputMenu();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000));
        for (int i = 0; i < downs; ++i) {
            press(Qt::Key_Down);
        }
        press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 1000));
    }

    /// What a screen reader hears of an item of the output menu.
    QAccessible::State spokenState(const QString& item) const {
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(outputMenu());
        EXPECT_NE(menu, nullptr);
        for (int i = 0; menu != nullptr && i < menu->childCount(); ++i) {
            QAccessibleInterface* child = menu->child(i);
            if (child != nullptr && child->object() == action(item)) {
                return child->state();
            }
        }
        ADD_FAILURE() << "no accessible item " << item.toStdString();
        return {};
    }
};

TEST_F(OutputFormats, TheKeyboardAloneChoosesEachFormat) {
    type(u"ABC"_s);
    // From the last format back to the first, so that every choice changes it.
    for (auto it = std::rbegin(kWindowFormats); it != std::rend(kWindowFormats); ++it) {
        const WindowFormat& format = *it;
        SCOPED_TRACE(format.name);
        pickWithKeyboard(format.place);
        EXPECT_EQ(output(), QString::fromUtf16(format.abc));
        for (const WindowFormat& other : kWindowFormats) {
            const QString item = QString::fromUtf16(other.item);
            const bool chosen = &other == &format;
            EXPECT_EQ(action(item)->isChecked(), chosen) << other.name;
            const QAccessible::State spoken = spokenState(item);
            EXPECT_TRUE(spoken.checkable) << other.name;
            EXPECT_EQ(bool(spoken.checked), chosen) << other.name;
        }
        // The focus goes back where it was, so typing goes on.
        EXPECT_EQ(QApplication::focusWidget(), text1());
    }
}

TEST_F(OutputFormats, TheKeyboardTurnsTheShorteningSwitchesOnAndOff) {
    type(u"AA B"_s);
    choose(kWindowFormats[3]); // MiniMessage
    const QString full = output();
    pickWithKeyboard(5); // past the formats and the separator: 空白に色を付けない
    EXPECT_TRUE(action(u"空白は色なし"_s)->isChecked());
    EXPECT_TRUE(spokenState(u"空白は色なし"_s).checked);
    // "AA B": the space keeps its step, so B keeps the end colour.
    EXPECT_EQ(output(), u"<#FF0000>A<#AA0055>A <#0000FF>B"_s);
    pickWithKeyboard(6); // 同じ色の隣をまとめる
    EXPECT_TRUE(action(u"同色まとめ"_s)->isChecked());
    pickWithKeyboard(5);
    EXPECT_FALSE(action(u"空白は色なし"_s)->isChecked());
    pickWithKeyboard(6);
    EXPECT_EQ(output(), full);
}

TEST_F(OutputFormats, CopyCutAndCutWithBreakWriteTheChosenFormat) {
    for (const WindowFormat& format : kWindowFormats) {
        SCOPED_TRACE(format.name);
        choose(format);
        const QString abc = QString::fromUtf16(format.abc);
        type(u"ABC"_s);
        action(u"コピー"_s)->trigger();
        EXPECT_EQ(platform.clipboard.content, abc);
        EXPECT_EQ(platform.clipboard.contentIsHtml, format.html);

        action(u"切り取り"_s)->trigger();
        EXPECT_EQ(platform.clipboard.content, abc);
        EXPECT_EQ(platform.clipboard.contentIsHtml, format.html);
        EXPECT_TRUE(text1()->text().isEmpty());

        // Gathered lines: HTML's line break in the HTML formats, a line feed
        // in the others, where "<br>" would be text.
        type(u"ABC"_s);
        action(u"改行切取"_s)->trigger();
        EXPECT_EQ(platform.clipboard.content, abc + (format.html ? u"<br>"_s : u"\n"_s) + abc);
        EXPECT_EQ(platform.clipboard.contentIsHtml, format.html);
        EXPECT_TRUE(output().isEmpty());
    }
}

TEST_F(OutputFormats, PasteFillsTheInputAndTheOutputIsInTheChosenFormat) {
    choose(kWindowFormats[4]); // Minecraft
    platform.clipboard.content = u"A\r\nBC"_s;
    action(u"貼り付け"_s)->trigger();
    EXPECT_EQ(text1()->text(), u"A BC"_s);
    EXPECT_EQ(output(), u"&#FF0000A&#AA0055 &#5500AAB&#0000FFC"_s);
}

TEST_F(OutputFormats, TheStripShowsTheColoursAndOnlyTheBackgroundTheOutputHolds) {
    type(u"ABC"_s);
    click(check(u"Check3"_s));
    platform.commonDialog.colourAnswers.emplace_back(0x336699); // #996633
    QTest::mouseClick(label(u"Label7"_s), Qt::LeftButton);
    const QColor picked(0x99, 0x66, 0x33);
    ASSERT_EQ(BackgroundOf(cell(1)), picked);

    struct Case {
        int format;
        bool background;
    };
    for (const Case c : {Case{2, false}, Case{1, true}, Case{3, false}, Case{0, true}}) {
        const WindowFormat& format = kWindowFormats[c.format];
        SCOPED_TRACE(format.name);
        choose(format);
        EXPECT_EQ(output().contains(u"996633"_s), c.background);
        EXPECT_EQ(TextColourOf(cell(1)), QColor(0xFF, 0, 0));
        EXPECT_EQ(TextColourOf(cell(3)), QColor(0, 0, 0xFF));
        for (int k : {1, 3}) {
            EXPECT_EQ(BackgroundOf(cell(k)), c.background ? picked : ButtonFace()) << k;
        }
        // Beyond the text the cells stay blank as ever.
        EXPECT_EQ(BackgroundOf(cell(4)), ButtonFace());
    }
}

TEST_F(OutputFormats, AControlTheFormatCannotSayIsDisabledAndSaysWhy) {
    // Every switch on, so that each control is in use when its format comes.
    click(check(u"Check2"_s));
    typeInto(text3(), u"top.html"_s);
    click(check(u"Check3"_s));
    struct Control {
        const char16_t* name;
        const char16_t* ownTip;
        const char16_t* said; // the switch, as the tool tip names it
    };
    const Control size{u"Combo1", u"", u"文字サイズ"};
    const Control link[] = {{u"Check2", u"リンクをＯＮ/ＯＦＦ", u"リンク"},
                            {u"Text3", u"ＵＲＬの入力", u"リンク"}};
    const Control background[] = {{u"Check3", u"背景色ををＯＮ/ＯＦＦ", u"背景色"},
                                  {u"Option1_1", u"", u"背景色"},
                                  {u"Option1_2", u"", u"背景色"},
                                  {u"Label7", u"グラデの背景色", u"背景色"}};
    struct Case {
        int format;
        bool size, link, background;
    };
    const Case cases[] = {{2, true, true, false},
                          {3, false, true, false},
                          {4, false, false, false},
                          {1, true, true, true},
                          {0, true, true, true}};
    for (const Case& c : cases) {
        const WindowFormat& format = kWindowFormats[c.format];
        SCOPED_TRACE(format.name);
        choose(format);
        const auto expect = [&](const Control& control, bool expressed) {
            SCOPED_TRACE(QString::fromUtf16(control.name).toStdString());
            QWidget* widget = find(QString::fromUtf16(control.name));
            EXPECT_EQ(widget->isEnabled(), expressed);
            const QString why = QString::fromLatin1(format.name);
            if (expressed) {
                EXPECT_EQ(widget->toolTip(), QString::fromUtf16(control.ownTip));
                EXPECT_FALSE(widget->accessibleDescription().contains(u"書けません"_s));
                return;
            }
            EXPECT_TRUE(widget->toolTip().contains(u"書けません"_s))
                << widget->toolTip().toStdString();
            EXPECT_TRUE(widget->toolTip().contains(QString::fromUtf16(control.said)));
            EXPECT_TRUE(widget->toolTip().contains(why, Qt::CaseInsensitive));
            EXPECT_EQ(widget->accessibleDescription(), widget->toolTip());
            // The tool tip shows although the control is disabled.
            QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(widget, &help);
            EXPECT_EQ(QToolTip::text(), widget->toolTip());
            QToolTip::hideText();
        };
        expect(size, c.size);
        for (const Control& control : link) {
            expect(control, c.link);
        }
        for (const Control& control : background) {
            expect(control, c.background);
        }
    }
}

TEST_F(OutputFormats, ASettingTheFormatCannotSayComesBackWithAFormatThatCan) {
    type(u"ABC"_s);
    click(check(u"Check1_1"_s));
    combo1()->setCurrentIndex(3);
    click(check(u"Check3"_s));
    click(option1(2));
    click(check(u"Check2"_s));
    typeInto(text3(), u"top.html"_s);
    const QString font = output();
    ASSERT_TRUE(font.contains(u"top.html"_s));
    ASSERT_TRUE(font.contains(u"size=\"3\""_s));

    choose(kWindowFormats[4]); // Minecraft: no size, link or background
    EXPECT_EQ(output(), u"&#FF0000&lA&#800080&lB&#0000FF&lC"_s);
    EXPECT_EQ(combo1()->currentText(), u"3"_s);
    EXPECT_TRUE(check(u"Check2"_s)->isChecked());
    EXPECT_EQ(text3()->text(), u"top.html"_s);
    EXPECT_TRUE(option1(2)->isChecked());
    choose(kWindowFormats[3]); // MiniMessage: the link again, still no size
    EXPECT_EQ(output(),
              u"<click:open_url:'top.html'><b><#FF0000>A<#800080>B<#0000FF>C</b></click>"_s);
    EXPECT_TRUE(text3()->isEnabled());

    choose(kWindowFormats[0]);
    EXPECT_EQ(output(), font);
    for (QWidget* control : {static_cast<QWidget*>(combo1()), static_cast<QWidget*>(text3()),
                             static_cast<QWidget*>(option1(1))}) {
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    }
    // The inverse mode leaves the swatch disabled, as before the detour.
    EXPECT_FALSE(label(u"Label7"_s)->isEnabled());
    EXPECT_TRUE(label(u"Label7"_s)->isVisible());
}

TEST_F(OutputFormats, TheLinkBoxComesBackAsItsSwitchLeftIt) {
    choose(kWindowFormats[4]);
    choose(kWindowFormats[0]);
    EXPECT_FALSE(text3()->isEnabled()); // the link switch is off
    EXPECT_TRUE(check(u"Check2"_s)->isEnabled());
    EXPECT_EQ(text3()->text(), u"URLの入力場所"_s);
}

TEST_F(OutputFormats, SavingAFormatThatIsNotHtmlWritesUtf8TextAndPreviewSaysWhyNot) {
    choose(kWindowFormats[2]); // BBCode
    type(u"あい"_s);
    platform.commonDialog.saveAnswers.emplace_back(u"/line.txt"_s);
    QTest::keyClick(text1(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(platform.textPrompt.asked.empty());
    // UTF-8 あ and い, not Shift_JIS 82A0 82A2, and no page around them.
    EXPECT_EQ(
        platform.fileOutput.files[u"/line.txt"_s],
        QByteArray("[color=#FF0000]\xE3\x81\x82[/color][color=#0000FF]\xE3\x81\x84[/color]\n"));

    QTest::keyClick(text1(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(platform.browsers.created.empty());
    ASSERT_EQ(platform.messageBoxes.shown.size(), 1U);
    EXPECT_TRUE(platform.messageBoxes.shown[0].text.contains(u"HTML ではない"_s));

    choose(kWindowFormats[1]); // span: a page again, and previewed
    platform.textPrompt.answers.push_back(u"題"_s);
    platform.commonDialog.saveAnswers.emplace_back(u"/page.html"_s);
    QTest::keyClick(text1(), Qt::Key_S, Qt::ControlModifier);
    const QByteArray page = platform.fileOutput.files[u"/page.html"_s];
    EXPECT_TRUE(page.startsWith("<!DOCTYPE HTML PUBLIC"));
    EXPECT_TRUE(page.contains("<span style=\"color:#FF0000\">\x82\xA0</span>"));
    QTest::keyClick(text1(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(platform.browsers.created.size(), 1U);
}

} // namespace
} // namespace honomitsu::testing
