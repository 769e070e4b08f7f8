// The names a save gives the files it puts beside the user's file.
#include "platform_files/posix_files.h"

#include <gtest/gtest.h>

namespace honomitsu::platform {
namespace {

QByteArray Repeat(const char* piece, int times) {
    return QByteArray(piece).repeated(times);
}

// A folder entry holds 255 bytes: the stand-in's additions need room beside
// the name, and a cut must never split a UTF-8 character, or the name shown
// to the user (and in messages) would end in a broken byte.
TEST(NameStartTest, CutsTo200BytesBetweenCharacters) {
    struct Case {
        const char* what;
        QByteArray name;
        QByteArray start;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"short", "page.html", "page.html"},
        {"exactly 200 bytes", Repeat("a", 200), Repeat("a", 200)},
        {"201 bytes", Repeat("a", 201), Repeat("a", 200)},
        {"a 3-byte character across the cut, one byte inside", Repeat("a", 199) + "あ.html",
         Repeat("a", 199)},
        {"a 3-byte character across the cut, two bytes inside", Repeat("a", 198) + "あ.html",
         Repeat("a", 198)},
        {"a 3-byte character ending at the cut", Repeat("a", 197) + "あ.html",
         Repeat("a", 197) + "あ"},
        {"a 4-byte character across the cut", Repeat("a", 197) + "😀.html", Repeat("a", 197)},
        {"a 4-byte character ending at the cut", Repeat("a", 196) + "😀.html",
         Repeat("a", 196) + "😀"},
        {"70 Japanese characters", Repeat("あ", 70) + ".html", Repeat("あ", 66)},
        // Not UTF-8 at all: at most one character's worth is given up.
        {"stray continuation bytes", Repeat("\x80", 210), Repeat("\x80", 197)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameStart(c.name), c.start) << c.what;
    }
}

} // namespace
} // namespace honomitsu::platform
