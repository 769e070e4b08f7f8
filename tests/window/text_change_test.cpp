// The steps in which the output box tells a screen reader how its markup
// changed: only what differs, and a switch's tags as the tags themselves.
#include "window/text_change.h"

#include <QString>
#include <gtest/gtest.h>

namespace honomitsu::window {

// For gtest's messages, found beside TextEdit.
void PrintTo(const TextEdit& edit, std::ostream* out) {
    *out << "{" << edit.position << ", -\"" << edit.removed.toStdString() << "\", +\""
         << edit.inserted.toStdString() << "\"}";
}

namespace {

using namespace Qt::StringLiterals;

// What a reader that applies each step in turn ends with.
QString applied(QString text, const std::vector<TextEdit>& edits) {
    for (const TextEdit& edit : edits) {
        EXPECT_TRUE(edit.removed.isEmpty() != edit.inserted.isEmpty());
        EXPECT_EQ(text.sliced(edit.position, edit.removed.size()), edit.removed);
        text.replace(edit.position, edit.removed.size(), edit.inserted);
    }
    return text;
}

const QString kAbc = u"<font color=\"#FF0000\">A</font><font color=\"#800080\">B</font>"
                     u"<font color=\"#0000FF\">C</font>"_s;

TEST(TextEditsBetween, SendsOnlyWhatDiffers) {
    struct Case {
        const char* what;
        QString before;
        QString after;
        std::vector<TextEdit> edits;
    };
    const QString bold = u"<b>"_s + kAbc + u"</b>"_s;
    const QString italicBold = u"<i>"_s + bold + u"</i>"_s;
    const QString italic = u"<i>"_s + kAbc + u"</i>"_s;
    const QString sized = u"<font size=\"3\">"_s + kAbc + u"</font>"_s;
    const qsizetype blue = kAbc.indexOf(u"0000FF"_s);
    const Case cases[] = {
        {"equal texts", kAbc, kAbc, {}},
        {"from nothing", {}, kAbc, {{0, {}, kAbc}}},
        {"to nothing", kAbc, {}, {{0, kAbc, {}}}},
        {"a character typed at the end", u"ab"_s, u"abc"_s, {{2, {}, u"c"_s}}},
        {"a character taken from the middle", u"abc"_s, u"ac"_s, {{1, u"b"_s, {}}}},
        {"bold on", kAbc, bold, {{0, {}, u"<b>"_s}, {3 + kAbc.size(), {}, u"</b>"_s}}},
        {"bold off", bold, kAbc, {{0, u"<b>"_s, {}}, {kAbc.size(), u"</b>"_s, {}}}},
        {"bold on inside italic",
         italic,
         italicBold,
         {{3, {}, u"<b>"_s}, {6 + kAbc.size(), {}, u"</b>"_s}}},
        {"bold off inside italic",
         italicBold,
         italic,
         {{3, u"<b>"_s, {}}, {3 + kAbc.size(), u"</b>"_s, {}}}},
        {"a size changed in place",
         sized,
         QString(sized).replace(u"\"3\""_s, u"\"5\""_s),
         {{12, u"3"_s, {}}, {12, {}, u"5"_s}}},
        {"a colour changed in place",
         kAbc,
         QString(kAbc).replace(u"0000FF"_s, u"0011FF"_s),
         {{blue + 2, u"00"_s, {}}, {blue + 2, {}, u"11"_s}}},
        {"no wrapper: one remove and one insert of the middles",
         u"<x>abc</x>"_s,
         u"<x>defg</x>"_s,
         {{3, u"abc"_s, {}}, {3, {}, u"defg"_s}}},
        {"a repeated character inserted once", u"aa"_s, u"aaa"_s, {{2, {}, u"a"_s}}},
        // U+1F600 and U+1F601 share their high surrogate, U+1F600 and
        // U+1F700 their low one: a step never takes half a character.
        {"an emoji for one that shares its first half",
         u"a\U0001F600b"_s,
         u"a\U0001F601b"_s,
         {{1, u"\U0001F600"_s, {}}, {1, {}, u"\U0001F601"_s}}},
        {"an emoji for one that shares its second half",
         u"a\U0001F600b"_s,
         u"a\U0001F700b"_s,
         {{1, u"\U0001F600"_s, {}}, {1, {}, u"\U0001F700"_s}}},
    };
    for (const Case& c : cases) {
        const std::vector<TextEdit> edits = TextEditsBetween(c.before, c.after);
        EXPECT_EQ(edits, c.edits) << c.what;
        EXPECT_EQ(applied(c.before, edits), c.after) << c.what;
    }
}

// Whatever the two texts, the steps lead from one to the other: texts that
// share heads, tails and repeated pieces in many ways.
TEST(TextEditsBetween, AlwaysLeadsToTheNewText) {
    const QString texts[] = {
        {},
        u"a"_s,
        u"<"_s,
        u"<b>"_s,
        u"<b><b>"_s,
        u"<b>a</b>"_s,
        u"ab"_s,
        u"aab"_s,
        u"<<>>"_s,
        u"><"_s,
        u"[b]x[/b]"_s,
        u"x"_s,
        kAbc,
        u"<b>"_s + kAbc + u"</b>"_s,
        u"<b><b>"_s + kAbc + u"</b></b>"_s,
        u"\U0001F600"_s,
        u"\U0001F600\U0001F601"_s,
        u"<b>\U0001F601</b>"_s,
    };
    for (const QString& before : texts) {
        for (const QString& after : texts) {
            const std::vector<TextEdit> edits = TextEditsBetween(before, after);
            EXPECT_EQ(applied(before, edits), after)
                << before.toStdString() << " → " << after.toStdString();
            EXPECT_LE(edits.size(), 2U);
            for (const TextEdit& edit : edits) {
                const QString& piece = edit.removed.isEmpty() ? edit.inserted : edit.removed;
                EXPECT_FALSE(piece.front().isLowSurrogate() || piece.back().isHighSurrogate())
                    << before.toStdString() << " → " << after.toStdString();
            }
        }
    }
}

} // namespace
} // namespace honomitsu::window
