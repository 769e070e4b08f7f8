// Strange input through the window's commands, with the real file output and
// browser objects: nothing crashes, nothing typed is lost.
#include "real_files_window.h"
#include "text/input_characters.h"
#include "window/input_text.h"

#include <string_view>
#include <vector>

namespace honomitsu::testing {
namespace {

class StrangeInputTest : public RealFilesWindowTest {
  protected:
    const GeneratorState& state() const { return form->state(); }
    void run(QAction* command) {
        command->trigger();
        expectSound();
    }
    // What every command must leave, whatever the input was.
    void expectSound() const {
        EXPECT_LE(text1()->text().size(), 255);
        EXPECT_GE(state().TextLength, 0);
        EXPECT_LE(state().TextLength, kMaxPositions);
        EXPECT_EQ(text2()->text(), QString::fromStdU16String(state().OutputText));
        EXPECT_EQ(text2()->isEnabled(), state().TextLength > 0);
        EXPECT_TRUE(form->isVisible());
    }
    void paste(const QString& text) {
        fakes.clipboard.content = text;
        run(menuItem(QStringLiteral("貼り付け")));
    }
};

// What Text1 holds after text is pasted: the first 255 units, or 254 when the
// 255th would be the first half of a surrogate pair.
QString FirstUnits(QString text) {
    // A text with line breaks goes in as one line: a break at the very end
    // is dropped, and every other break becomes a space.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (text.endsWith(u'\n')) {
        text.chop(1);
    }
    text.replace(u'\n', u' ');
    if (text.size() <= 255) {
        return text;
    }
    return text.left(text.at(254).isHighSurrogate() && text.at(255).isLowSurrogate() ? 254 : 255);
}

QString Units(std::u16string_view units) {
    return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

// Characters code page 932 lacks come back from their references in the saved
// page. Those Unicode calls "default ignorable" (joiners, direction marks,
// variation selectors) were once dropped without a trace by the encoder.
TEST_F(StrangeInputTest, TheSavedPageKeepsEveryCharacterTheCodePageLacks) {
    struct Case {
        const char* what;
        QString typed;
        QByteArray saved;
    };
    const Case cases[] = {
        {"family emoji joined by ZWJ", QStringLiteral("👨‍👩‍👧"),
         "&#128104;&#8205;&#128105;&#8205;&#128103;"},
        {"right-to-left mark", QStringLiteral("A\u200FB"), "\">&#8207;</font>"},
        {"heart with emoji variation selector", QStringLiteral("❤️"), "&#10084;&#65039;"},
        {"soft hyphen", QStringLiteral("a\u00ADb"), "&#173;"},
        {"combining grapheme joiner", QStringLiteral("a\u034Fb"), "&#847;"},
        {"zero width no-break space", QStringLiteral("a\uFEFFb"), "&#65279;"},
        {"right-to-left override", QStringLiteral("\u202Eabc"), "&#8238;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        text1()->clear();
        type(c.typed);
        ASSERT_EQ(text1()->text(), c.typed);
        const QString path = at(QStringLiteral("page.html"));
        saveAs(path);
        ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
        const QByteArray bytes = ReadFile(path);
        EXPECT_TRUE(bytes.contains(c.saved)) << bytes.constData();
    }
}

// Qt's grapheme finder puts a boundary after every unit in a run of Indic or
// Thai script, emoji included; the input must still never part a pair, or
// each half would get a font tag of its own.
TEST_F(StrangeInputTest, EmojiBesideIndicOrThaiScriptStaysWhole) {
    struct Case {
        const char* what;
        QString typed;
        std::vector<QString> characters;
    };
    const Case cases[] = {
        {"Devanagari letter, then emoji",
         QStringLiteral("क😀"),
         {QStringLiteral("क"), QStringLiteral("😀")}},
        {"emoji, then Devanagari",
         QStringLiteral("😀क"),
         {QStringLiteral("😀"), QStringLiteral("क")}},
        {"Thai letter, space, emoji",
         QStringLiteral("ก 😀"),
         {QStringLiteral("ก"), QStringLiteral(" "), QStringLiteral("😀")}},
        {"a Hindi word and two emoji", QStringLiteral("नमस्ते😀😀"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        text1()->clear();
        type(c.typed);
        ASSERT_EQ(text1()->text(), c.typed);
        QString joined;
        for (int p = 1; p <= state().TextLength; ++p) {
            const QString character = QString::fromStdU16String(state().CharTable(kCharRow, p));
            EXPECT_FALSE(character.front().isLowSurrogate()) << "position " << p;
            EXPECT_FALSE(character.back().isHighSurrogate()) << "position " << p;
            if (!c.characters.empty() && static_cast<std::size_t>(p) <= c.characters.size()) {
                EXPECT_EQ(character, c.characters[static_cast<std::size_t>(p - 1)])
                    << "position " << p;
            }
            joined += character;
        }
        EXPECT_EQ(joined, c.typed);
        if (!c.characters.empty()) {
            EXPECT_EQ(state().TextLength, static_cast<int>(c.characters.size()));
        }
        EXPECT_TRUE(text2()->text().contains(QStringLiteral("\">😀</font>")));
    }
}

// A skin tone, a joined sequence or a flag beside Indic or Thai script is one
// character too, not a run of code points.
TEST_F(StrangeInputTest, EmojiSequenceBesideIndicOrThaiScriptIsOneCharacter) {
    struct Case {
        const char* what;
        QString typed;
        std::vector<QString> characters;
    };
    const Case cases[] = {
        {"Devanagari, thumbs up with a skin tone",
         QStringLiteral("क👍🏽"),
         {QStringLiteral("क"), QStringLiteral("👍🏽")}},
        {"Thai, a joined family",
         QStringLiteral("ก👨\u200D👩\u200D👧"),
         {QStringLiteral("ก"), QStringLiteral("👨\u200D👩\u200D👧")}},
        {"a flag, then Devanagari",
         QStringLiteral("🇯🇵क"),
         {QStringLiteral("🇯🇵"), QStringLiteral("क")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        text1()->clear();
        type(c.typed);
        ASSERT_EQ(state().TextLength, static_cast<int>(c.characters.size()));
        for (int p = 1; p <= state().TextLength; ++p) {
            EXPECT_EQ(QString::fromStdU16String(state().CharTable(kCharRow, p)),
                      c.characters[static_cast<std::size_t>(p - 1)])
                << "position " << p;
        }
        EXPECT_TRUE(text2()->text().contains(QStringLiteral("\">") + c.characters.back() +
                                             QStringLiteral("</font>")));
    }
}

// A paste of ten megabytes keeps the first 255 units in one go, and never
// parts a pair at the cut, wherever the pair falls.
TEST_F(StrangeInputTest, ATenMegabytePasteIsCutAtOnceWithoutPartingAPair) {
    constexpr qsizetype kTenMiB = 10 * 1024 * 1024;
    const QString tail =
        QStringLiteral("グラデ😀text").repeated(kTenMiB / 18 + 1); // 18 bytes of UTF-16 each
    struct Case {
        const char* what;
        QString pasted;
        qsizetype kept;
    };
    const Case cases[] = {
        {"a pair across the limit", QString(254, u'a') + tail.mid(3), 254},
        {"a pair ending at the limit", QString(253, u'a') + tail.mid(3), 255},
        {"kana and emoji throughout", tail, 255},
        {"kana and emoji, a pair across the limit", tail.mid(1), 254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GE(c.pasted.size() * 2, kTenMiB);
        paste(c.pasted);
        ASSERT_EQ(text1()->text().size(), c.kept);
        EXPECT_EQ(text1()->text(), c.pasted.left(c.kept));
        EXPECT_FALSE(text1()->text().back().isHighSurrogate());
        EXPECT_EQ(state().TextLength, static_cast<int>(text::CharactersOf(text1()->text()).size()));
    }
    ASSERT_TRUE(messages().empty());
}

// Control characters, NUL, direction marks, lone surrogates and a base with
// 255 combining marks through paste, copy, cut, cut with line break, delete,
// save and preview.
TEST_F(StrangeInputTest, StrangeTextsGoThroughEveryCommand) {
    struct Case {
        const char* what;
        QString text;
    };
    const Case cases[] = {
        {"control characters", Units(u"\u0001\u0007\t\r\n\u001B\u007F\u0085\u2028x")},
        {"NUL characters", Units(std::u16string_view(u"a\0b\0\0", 5))},
        {"direction marks and overrides",
         Units(u"\u200F\u202Bשלום\u202C \u0627\u0644\u0639\u0631\u0628\u064A\u200E\u202E!")},
        {"lone surrogates", Units(u"\xD800x\xDC00y\xDBFF")},
        {"255 combining marks on one base", QStringLiteral("a") + QString(255, QChar(0x0301))},
        {"markup of its own", QStringLiteral("</font></span><a href=\"x\">&amp;<!--")},
    };
    const QString page = at(QStringLiteral("strange.html"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString kept = FirstUnits(c.text);

        paste(c.text);
        ASSERT_EQ(text1()->text(), kept);
        const QString markup = text2()->text();
        ASSERT_FALSE(markup.isEmpty());

        run(menuItem(QStringLiteral("コピー")));
        EXPECT_EQ(fakes.clipboard.content, markup);
        run(menuItem(QStringLiteral("切り取り")));
        EXPECT_EQ(fakes.clipboard.content, markup);
        EXPECT_TRUE(text1()->text().isEmpty());

        paste(c.text);
        run(menuItem(QStringLiteral("改行切取")));
        EXPECT_EQ(fakes.clipboard.content, c.text + QStringLiteral("<br>") + markup);
        // Pasting the gathered markup back is strange input of its own.
        run(menuItem(QStringLiteral("貼り付け")));
        EXPECT_EQ(text1()->text(), FirstUnits(c.text + QStringLiteral("<br>") + markup));

        paste(c.text);
        run(menuItem(QStringLiteral("削除")));
        EXPECT_TRUE(text1()->text().isEmpty());

        paste(c.text);
        saveAs(page);
        ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
        const QByteArray saved = ReadFile(page);
        EXPECT_TRUE(saved.endsWith("\r\n</body>\r\n</html>"));

        const std::size_t before = opened.size();
        run(menuItem(QStringLiteral("ブレビュー")));
        if (state().TextLength <= 30) {
            ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
            ASSERT_EQ(opened.size(), before + 1);
            EXPECT_TRUE(ReadFile(opened.back().toLocalFile()).endsWith("</html>\n"));
        } else {
            ASSERT_EQ(messages().size(), 1U);
            EXPECT_EQ(messages()[0].text, QStringLiteral("プレビューできません！"));
            messages().clear();
        }
        run(menuItem(QStringLiteral("削除"))); // and the window goes on
        type(QStringLiteral("Z"));
        EXPECT_TRUE(text2()->text().endsWith(QStringLiteral("\">Z</font>")));
    }
}

} // namespace
} // namespace honomitsu::testing
