// Strange input through the window's commands, with the real file output and
// browser objects: nothing crashes, nothing typed is lost.
#include "real_files_window.h"

namespace honomitsu::testing {
namespace {

using StrangeInputTest = RealFilesWindowTest;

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

} // namespace
} // namespace honomitsu::testing
