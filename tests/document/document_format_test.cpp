// The saved document as bytes: the fixed texts, the title line and the
// Shift_JIS (code page 932) encoding.
#include "document_core/cp932_encoding.h"
#include "document_core/document_texts.h"
#include "generator/generator_state.h"
#include "qt_printers.h"

#include <QList>
#include <gtest/gtest.h>
#include <string>
#include <unicode/ucnv.h>
#include <unicode/utf16.h>

namespace honomitsu {
namespace {

// The document for an empty title and no output, written out by hand.
const QByteArray kEmptyDocument =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
    "<meta name=\"GENERATOR\" content=\"HONO Mitsu 1.41\">\r\n"
    "<title></title>\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "\r\n"
    "</body>\r\n"
    "</html>";

// The version is set before BuildDocumentTexts runs because the head it builds carries it, in the
// GENERATOR line that ends in 1.41. Title line and content are left as they start, for the caller
// to fill in.
GeneratorState StartedState() {
    GeneratorState state;
    state.VersionText = u"1.41";
    BuildDocumentTexts(state);
    return state;
}

// A failed encoding is reported here but does not stop the test: the bytes are still returned, so
// the caller's own comparison runs as well.
QByteArray Encoded(const std::u16string& text) {
    const EncodedText encoded = EncodeCp932(text);
    EXPECT_TRUE(encoded.error.isEmpty()) << encoded.error.toStdString();
    return encoded.bytes;
}

// The whole path of a save: fixed texts first, then title line and content put into the same
// state, then everything joined and encoded in one go.
QByteArray SavedBytes(const std::u16string& title, const std::u16string& content) {
    GeneratorState state = StartedState();
    state.TitleLine = MakeTitleLine(title);
    state.DocContent = content;
    return Encoded(ComposeDocument(state));
}

// The parts add up as 205 + 17 + 17 + 18 = 257. The 17 of the body opening are "</head>" and
// "<body>" with a CR LF after each; the 18 of the tail begin with a CR LF of their own.
TEST(DocumentTexts, EmptyDocumentIsExactly257Bytes) {
    const GeneratorState state = StartedState();
    EXPECT_EQ(Encoded(state.DocHead).size(), 205);
    EXPECT_EQ(Encoded(MakeTitleLine(u"")).size(), 17);
    EXPECT_EQ(Encoded(state.DocBodyOpen).size(), 17);
    EXPECT_EQ(Encoded(state.DocTail).size(), 18);

    const QByteArray saved = SavedBytes(u"", u"");
    EXPECT_EQ(saved.size(), 257);
    EXPECT_EQ(saved, kEmptyDocument);
    // The opening ends in CR LF and the tail starts with one, so empty content leaves a blank line
    // between the tags.
    EXPECT_TRUE(saved.contains("<body>\r\n\r\n</body>"));
}

// Empty here means no title tags at all, unlike MakeTitleLine of an empty title, which gives 17
// bytes.
TEST(DocumentTexts, TitleLineIsEmptyUntilTheFirstPrompt) {
    const GeneratorState state = StartedState();
    EXPECT_TRUE(state.TitleLine.empty());
    EXPECT_TRUE(state.DocContent.empty());
}

TEST(DocumentTexts, EveryDocumentEndsWithHtmlCloseAndNoLineEnd) {
    for (const std::u16string& content :
         {std::u16string(), std::u16string(u"<font color=\"#FF0000\">A</font>"),
          std::u16string(u"テスト\r\n")}) {
        const QByteArray saved = SavedBytes(u"題", content);
        EXPECT_TRUE(saved.endsWith("\r\n</html>"));
        EXPECT_EQ(saved.right(7), QByteArray("</html>"));
        EXPECT_FALSE(saved.startsWith("\xEF\xBB\xBF")); // no byte-order mark
        EXPECT_TRUE(saved.startsWith("<!DOCTYPE"));
    }
}

TEST(DocumentTexts, ContentSitsOnLineNineBetweenBodyTags) {
    const QByteArray saved = SavedBytes(u"t", u"<b>x</b>");
    // Splitting at LF leaves the CR on each line, hence the \r in the expected texts. Ten line
    // ends make eleven pieces, the last without a CR.
    const QList<QByteArray> lines = saved.split('\n');
    // Fatal, since the indexes below would run past a shorter list.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[5], QByteArray("<title>t</title>\r"));
    EXPECT_EQ(lines[8], QByteArray("<b>x</b>\r"));
    EXPECT_EQ(lines[10], QByteArray("</html>"));
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(lines[i].endsWith('\r')) << "line " << i + 1;
    }
}

TEST(DocumentTexts, TitleGoesInUnchanged) {
    struct Case {
        std::u16string title;
        QByteArray inside;
    };
    const Case cases[] = {
        {u"テスト", "\x83\x65\x83\x58\x83\x67"}, // six bytes for three kana
        {u"a<b>&\"c'", "a<b>&\"c'"},             // markup characters are not escaped
        {u"  spaced  ", "  spaced  "},           // not trimmed
        {u"ｱｲｳ", "\xB1\xB2\xB3"},                // half-width katakana: one byte each
    };
    for (const Case& c : cases) {
        const QByteArray saved = SavedBytes(c.title, u"");
        EXPECT_TRUE(saved.contains("\r\n<title>" + c.inside + "</title>\r\n"))
            << QString::fromStdU16String(c.title).toStdString();
        // Only the title's encoded bytes may be added: three kana take six, giving 263.
        EXPECT_EQ(saved.size(), 257 + c.inside.size());
    }
}

TEST(Cp932Encoding, WritesEachCharacterAsCodePage932) {
    struct Case {
        const char* what;
        std::u16string text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"ASCII and CR LF", u"A<\r\n", "A<\r\n"},
        {"kanji", u"漢字", "\x8A\xBF\x8E\x9A"},
        {"half-width katakana", u"ﾎﾉﾐﾂ", "\xCE\xC9\xD0\xC2"},
        {"full-width tilde, Microsoft's mapping", u"～", "\x81\x60"},
        {"NEC circled digit", u"①", "\x87\x40"},
        {"IBM extension kanji", u"髙", "\xFB\xFC"},
        {"backslash stays a backslash", u"\\", "\\"},
        {"emoji as a decimal reference", u"😀", "&#128512;"},
        {"emoji among text", u"a😀b", "a&#128512;b"},
        {"wave dash, which code page 932 lacks", u"〜", "&#12316;"},
        {"yen sign is not folded into a backslash", u"¥", "&#165;"},
        {"private use U+F86F, written one way as No", u"\uF86F", "&#63599;"},
        {"private use the code page holds (user-defined area)", u"\uE000", "\xF0\x40"},
        {"lone high surrogate", std::u16string(u"x") + char16_t(0xD83D) + u"y", "x&#65533;y"},
        {"lone low surrogate at the end", std::u16string(u"x") + char16_t(0xDE00), "x&#65533;"},
        {"reversed pair", std::u16string() + char16_t(0xDE00) + char16_t(0xD83D),
         "&#65533;&#65533;"},
        {"empty", u"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encoded(c.text), c.bytes) << c.what;
    }
}

TEST(Cp932Encoding, WritesEveryAsciiCharacterAsItsOwnByte) {
    // Control codes included: ICU's table alone would write U+001A, U+001C
    // and U+007F as one another's bytes.
    std::u16string text;
    QByteArray bytes;
    for (int c = 0; c < 0x80; ++c) {
        // Built unit by unit, so that U+0000 is part of the text and does not end it.
        text.push_back(static_cast<char16_t>(c));
        bytes.append(static_cast<char>(c));
    }
    EXPECT_EQ(Encoded(text), bytes);
    // The same codes between double-byte characters, whose trail bytes lie
    // in 0x40..0x7E and 0x80..0xFC.
    EXPECT_EQ(Encoded(u"\u8868\u001A\u6F22\u001C\u5B57\u007F"),
              QByteArray("\x95\x5C\x1A\x8A\xBF\x1C\x8E\x9A\x7F"));
}

// Every code point but the surrogates, each on a line of its own, read back
// with ICU's same table: each line is the character itself or its reference,
// never another character.
TEST(Cp932Encoding, EveryCodePointReadsBackAsItselfOrItsReference) {
    std::u16string text;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // LF is the separator and would split its own line. Surrogates are no characters by
        // themselves and would come out as U+FFFD's reference.
        if (c == u'\n' || (c >= 0xD800 && c <= 0xDFFF)) {
            continue;
        }
        char16_t units[2];
        std::size_t length = 0;
        // Writes one unit below U+10000 and two from there on, moving length along; two units are
        // therefore room enough.
        U16_APPEND_UNSAFE(units, length, c);
        text.append(units, length);
        text.push_back(u'\n');
    }
    QByteArray bytes = Encoded(text);
    // The encoder writes U+001A, U+001C and U+007F as themselves; ICU's table
    // reads them the IBM way, so its own bytes go back in first.
    for (char& byte : bytes) {
        // A three-way exchange, chosen from the old byte so that no byte is changed twice. Going
        // byte by byte cannot damage a double-byte character, as none of the three values occurs
        // in one.
        byte = byte == '\x1A' ? '\x7F' : byte == '\x1C' ? '\x1A' : byte == '\x7F' ? '\x1C' : byte;
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-31j", &status);
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    // No byte decodes to more than one UTF-16 unit here; the extra one is for the terminating NUL.
    std::u16string back(static_cast<std::size_t>(bytes.size()) + 1, u'\0');
    const int32_t read =
        ucnv_toUChars(converter, back.data(), static_cast<int32_t>(back.size()), bytes.constData(),
                      static_cast<int32_t>(bytes.size()), &status);
    // Closed before the status is asserted, because a failed ASSERT returns at once and would
    // leave the converter open.
    ucnv_close(converter);
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    back.resize(static_cast<std::size_t>(read));

    std::size_t at = 0;
    int changed = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Must skip exactly what the first loop skipped, or each later line would be compared with
        // the wrong character.
        if (c == u'\n' || (c >= 0xD800 && c <= 0xDFFF)) {
            continue;
        }
        const std::size_t end = back.find(u'\n', at);
        ASSERT_NE(end, std::u16string::npos)
            << "lines missing from U+" << std::hex << static_cast<unsigned>(c);
        const std::u16string line = back.substr(at, end - at);
        at = end + 1;
        char16_t units[2];
        std::size_t length = 0;
        U16_APPEND_UNSAFE(units, length, c);
        const std::string reference = "&#" + std::to_string(c) + ";";
        if (line != std::u16string(units, length) &&
            line != std::u16string(reference.begin(), reference.end())) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c)
                          << " reads back as something else";
            // Ten failures are enough to show a pattern; a broken table could otherwise report
            // over a million.
            if (++changed == 10) {
                return;
            }
        }
    }
    // Nothing may be left after the last line, which also catches a surplus LF.
    EXPECT_EQ(at, back.size());
}

} // namespace
} // namespace honomitsu
