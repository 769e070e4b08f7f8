// UTF-8 in and out: what the command line accepts as text, and what it writes.
#include "command_line/utf8.h"

#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace honomitsu::command_line {
namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
};

void PrintTo(const Utf8Case& c, std::ostream* out) {
    *out << c.name;
}

class DecodeUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(DecodeUtf8Test, AcceptsExactlyWellFormedUtf8AndRoundTrips) {
    const Utf8Case& c = GetParam();
    const std::optional<std::u16string> text = DecodeUtf8(c.bytes);
    ASSERT_EQ(text.has_value(), c.valid);
    if (text) {
        std::string again;
        AppendUtf8(again, *text);
        EXPECT_EQ(again, c.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, DecodeUtf8Test,
                         ::testing::Values(Utf8Case{"empty", "", true},
                                           Utf8Case{"ascii", "A<&\"\t", true},
                                           Utf8Case{"nul", std::string("a\0b", 3), true},
                                           Utf8Case{"twoBytes", "\xC2\x80\xDF\xBF", true},
                                           Utf8Case{"kana", "ホノミツ", true},
                                           Utf8Case{"fourBytes", "\xF0\x9F\x98\x80", true},
                                           Utf8Case{"highest", "\xF4\x8F\xBF\xBF", true},
                                           Utf8Case{"lastBeforeSurrogates", "\xED\x9F\xBF", true},
                                           Utf8Case{"firstAfterSurrogates", "\xEE\x80\x80", true},
                                           Utf8Case{"strayContinuation", "a\x80", false},
                                           Utf8Case{"latin1", "caf\xE9", false},
                                           Utf8Case{"cutSequence", "\xE3\x81", false},
                                           Utf8Case{"cutAtEnd", "A\xF0\x9F\x98", false},
                                           Utf8Case{"overlongSlash", "\xC0\xAF", false},
                                           Utf8Case{"overlongThree", "\xE0\x80\xAF", false},
                                           Utf8Case{"overlongFour", "\xF0\x8F\xBF\xBF", false},
                                           Utf8Case{"encodedSurrogate", "\xED\xA0\x80", false},
                                           Utf8Case{"aboveUnicode", "\xF4\x90\x80\x80", false},
                                           Utf8Case{"byteFF", "\xFF", false},
                                           Utf8Case{"leadThenAscii",
                                                    "\xE3"
                                                    "AB",
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The length a byte claims, at each edge of its class.
TEST(Utf8SequenceLength, FollowsTheHighBits) {
    const struct {
        unsigned char byte;
        std::size_t length;
    } cases[] = {
        {0x00, 1}, {0x7F, 1}, {0x80, 0}, {0xBF, 0}, {0xC0, 2}, {0xDF, 2},
        {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF4, 4}, {0xFF, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8SequenceLength(c.byte), c.length) << std::hex << int{c.byte};
        EXPECT_EQ(IsUtf8Continuation(c.byte), c.length == 0) << std::hex << int{c.byte};
    }
}

// The decoder against Qt's strict one: every lead and second byte, with
// tails that complete, cut or break a sequence, after runs of ASCII that
// put the sequence at the start, inside or at the end of a block of sixteen.
TEST(DecodeUtf8, JudgesAndDecodesAsQtsStrictDecoder) {
    using namespace std::string_literals;
    const std::string tails[] = {
        ""s,  "\x80"s,       "\xBF\xBF"s,       "\x80\x80\x80"s, "\x90\xBF\x80"s,
        "A"s, "\x80"s + "A", "\xBF\x80"s + "A", "\xC3\xA9"s};
    const std::string fronts[] = {"", std::string(15, 'a'), std::string(17, 'a')};
    int mismatches = 0;
    for (int lead = 0; lead < 256; ++lead) {
        for (int second = 0; second < 256; ++second) {
            const std::string& front = fronts[(lead + second) % 3];
            for (const std::string& tail : tails) {
                const std::string bytes = front + static_cast<char>(lead) +
                                          static_cast<char>(second) + tail +
                                          std::string(front.size() / 2, 'z');
                QStringDecoder qt(QStringConverter::Utf8,
                                  QStringConverter::Flag::Stateless |
                                      QStringConverter::Flag::ConvertInitialBom);
                const QString expected = qt.decode(QByteArrayView(bytes.data(), bytes.size()));
                const std::optional<std::u16string> decoded = DecodeUtf8(bytes);
                const bool same = decoded.has_value() == !qt.hasError() &&
                                  (!decoded || *decoded == expected.toStdU16String());
                if (!same && ++mismatches <= 10) {
                    ADD_FAILURE() << "differs from Qt for bytes " << std::hex << lead << " "
                                  << second << " + tail of " << std::dec << tail.size() << " after "
                                  << front.size();
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// The encoder takes sixteen ASCII units at a time; what is not ASCII must come
// out right wherever it stands in such a block, also a pair across two blocks,
// and so must the ASCII around it.
TEST(AppendUtf8, EveryCharacterAtEveryPlaceOfALongText) {
    for (const std::u16string& character : {std::u16string(u"é"), std::u16string(u"ホ"),
                                            std::u16string(u"😀"), std::u16string(u"👨\u200D👩")}) {
        for (std::size_t at = 0; at <= 40; ++at) {
            std::u16string text(48, u'x');
            for (std::size_t i = 0; i < text.size(); ++i) {
                // Letters that differ, so that a shifted or repeated unit shows.
                text[i] = static_cast<char16_t>(u'a' + i % 26);
            }
            const std::size_t other = 48 - at / 2;
            text.insert(std::max(at, other),
                        character); // the later place first: the earlier stays put
            text.insert(std::min(at, other), character);
            std::string out = "kept";
            AppendUtf8(out, text);
            const QByteArray expected = QString::fromStdU16String(text).toUtf8();
            ASSERT_EQ(out, "kept" + expected.toStdString()) << "at " << at;
        }
    }
}

TEST(Utf8Buffer, GathersPiecesAndKeepsItsRoomAfterClear) {
    Utf8Buffer buffer;
    buffer.append(std::u16string(40, u'a') + u"ホ");
    buffer.push('\n');
    EXPECT_EQ(buffer.view(), std::string(40, 'a') + "ホ\n");
    buffer.clear();
    buffer.append(u"b");
    EXPECT_EQ(buffer.view(), "b");
    // Bytes that are UTF-8 already, past the room the first pieces made.
    const std::string body = std::string(100, 'c') + "ミツ";
    buffer.appendBytes(body);
    buffer.append(u"d");
    EXPECT_EQ(buffer.view(), "b" + body + "d");
}

TEST(AppendUtf8, AnUnpairedSurrogateBecomesTheReplacementCharacter) {
    std::string out;
    AppendUtf8(out, std::u16string(u"a") + char16_t(0xD83D) + u"b" + char16_t(0xDE00));
    EXPECT_EQ(out, "a\xEF\xBF\xBD"
                   "b\xEF\xBF\xBD");
    // The same in a long text, one at the end of a block of sixteen.
    std::string longer;
    AppendUtf8(longer, std::u16string(15, u'a') + char16_t(0xD83D) + std::u16string(20, u'b'));
    EXPECT_EQ(longer, std::string(15, 'a') + "\xEF\xBF\xBD" + std::string(20, 'b'));
}

} // namespace
} // namespace honomitsu::command_line
