// The same texts, switches and output formats through the real Form1 (fake
// platform, offscreen) and through the command line: the markup must be the
// output box's text and the clipboard's byte for byte, and the document the
// window's saved bytes.
#include "command_line/run_command_line.h"
#include "fakes/fake_file_output.h"
#include "generator/output_format.h"
#include "string_terminal.h"
#include "window/form1_fixture.h"

#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace honomitsu::testing {
namespace {

/// One set of switches, said once and given to both the window and the command line.
struct Switches {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::optional<int> from = std::nullopt; // colour values red + 256 green + 65536 blue
    std::optional<int> to = std::nullopt;
    bool bold = false, italic = false, underline = false, strike = false;
    int size = 0; // 0 is "無し"
    bool background = false;
    std::optional<int> backgroundColour =
        std::nullopt; // none: the swatch still reads 背景色, black
    // The window offers this choice under the background switch, so a set with inverse needs
    // background = true as well; otherwise only the command line would get it.
    bool inverse = false;
    QString link = QString(); // null: the link switch stays off
};

void PrintTo(const Switches& s, std::ostream* out) {
    *out << s.name;
}

// Turns a colour value into the RRGGBB digits the options take. Red is the lowest byte, so
// 0x00CCFF gives ffcc00. Each part is padded to two digits, or black would come out as 000.
std::string Hex(int value) {
    const int r = value & 0xFF, g = (value >> 8) & 0xFF, b = (value >> 16) & 0xFF;
    return QStringLiteral("%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .toStdString();
}

/// A format chosen in the window's output menu, with its shortening switches.
struct Output {
    const char* name;
    OutputFormat format = OutputFormat::Font;
    bool bareSpaces = false;
    bool merge = false;
};

void PrintTo(const Output& o, std::ostream* out) {
    *out << o.name;
}

/// The output menu's item of a format.
QString ItemOf(OutputFormat format) {
    const std::string_view name = TraitsOf(format).name;
    return QStringLiteral("出力") + QString::fromLatin1(name.data(), std::ssize(name));
}

/// The command line's options for the switches and the output. A switch the
/// format cannot say is left out: the command line refuses it, while the
/// window keeps it and writes nothing of it.
std::vector<std::string> ArgumentsFor(const Switches& s, const Output& o) {
    const FormatTraits& traits = TraitsOf(o.format);
    std::vector<std::string> arguments;
    if (o.format != OutputFormat::Font)
        arguments.insert(arguments.end(), {"--format", std::string(traits.name)});
    if (o.bareSpaces)
        arguments.emplace_back("--bare-spaces");
    if (o.merge)
        arguments.emplace_back("--merge");
    if (s.from)
        arguments.insert(arguments.end(), {"--from", "#" + Hex(*s.from)});
    if (s.to)
        arguments.insert(arguments.end(), {"--to", Hex(*s.to)});
    if (s.bold)
        arguments.emplace_back("-b");
    if (s.italic)
        arguments.emplace_back("--italic");
    if (s.underline)
        arguments.emplace_back("-u");
    if (s.strike)
        arguments.emplace_back("--strike");
    if (s.size != 0 && traits.size)
        arguments.insert(arguments.end(), {"--size", std::to_string(s.size)});
    if (s.background && !s.inverse && traits.background)
        arguments.insert(arguments.end(), {"--background", Hex(s.backgroundColour.value_or(0))});
    if (s.inverse && traits.background)
        arguments.emplace_back("--inverse");
    if (!s.link.isNull() && traits.link)
        arguments.insert(arguments.end(), {"--link", s.link.toStdString()});
    return arguments;
}

/// The texts, each pasted into the window in turn.
const std::vector<QString>& Texts() {
    static const std::vector<QString> texts = {
        QStringLiteral("ABC"),
        QStringLiteral(""),
        QStringLiteral("Z"),
        QStringLiteral("ホノミツのグラデーション"),
        QStringLiteral("<a href=\"x\">&amp;</a>"),
        QStringLiteral("か\u3099き\u309A 🇯🇵 👨\u200D👩\u200D👧 👍🏽"),
        QStringLiteral("ｶﾀｶﾅ\tタブ①髙"),
        QString(255, u'あ'),
        QString(300, u'x'),
        QString(254, u'a') + QStringLiteral("😀b"),
        QStringLiteral("01"),
        // Line breaks: both make the text one line, a trailing break
        // dropped and each other one a space.
        QStringLiteral("AB\nCD\n"),
        QStringLiteral("A\r\nB\rC\nD\r\n\r\n"),
        QStringLiteral("A\r\n").repeated(200),
        // The characters some readers take as line ends besides CR and LF
        // stay characters in both.
        QStringLiteral("A\rB\vC\fD\u0085E\u2028F\u2029G\r"),
    };
    return texts;
}

class WindowParity : public Form1Test,
                     public ::testing::WithParamInterface<std::tuple<Switches, Output>> {
  protected:
    const Switches& switches() const { return std::get<0>(GetParam()); }
    const Output& chosen() const { return std::get<1>(GetParam()); }
    bool html() const { return TraitsOf(chosen().format).html; }

    /// The switches set while the font format offers every control, then the
    /// output chosen in its menu: a switch the format cannot say stays set.
    void applyToWindow() {
        applySwitches(switches());
        const Output& o = chosen();
        action(ItemOf(o.format))->trigger();
        if (o.bareSpaces)
            action(QStringLiteral("空白は色なし"))->trigger();
        if (o.merge)
            action(QStringLiteral("同色まとめ"))->trigger();
    }

    std::vector<std::string> arguments() const { return ArgumentsFor(switches(), chosen()); }

    void applySwitches(const Switches& s) {
        if (s.from) {
            platform.commonDialog.colourAnswers.emplace_back(*s.from);
            action(QStringLiteral("開始色"))->trigger();
        }
        if (s.to) {
            platform.commonDialog.colourAnswers.emplace_back(*s.to);
            action(QStringLiteral("終了色"))->trigger();
        }
        const bool decorations[] = {s.bold, s.italic, s.underline, s.strike};
        for (int i = 0; i < 4; ++i) {
            if (decorations[i])
                click(check(QStringLiteral("Check1_%1").arg(i + 1)));
        }
        combo1()->setCurrentIndex(s.size);
        if (s.background) {
            click(check(QStringLiteral("Check3")));
            if (s.backgroundColour) {
                platform.commonDialog.colourAnswers.emplace_back(*s.backgroundColour);
                QTest::mouseClick(label(QStringLiteral("Label7")), Qt::LeftButton);
            }
            if (s.inverse)
                click(option1(2));
        }
        if (!s.link.isNull()) {
            click(check(QStringLiteral("Check2")));
            typeInto(text3(), s.link);
        }
    }

    /// What the window's output box shows after the paste command puts text into Text1.
    QString pasteIntoWindow(const QString& text) {
        platform.clipboard.content = text;
        action(QStringLiteral("貼り付け"))->trigger();
        return output();
    }
};

/// The same, for what 新規保存 writes.
class WindowSaveParity : public WindowParity {};

TEST_P(WindowParity, PrintGivesTheOutputBoxTextAndTheClipboards) {
    applyToWindow();

    std::vector<std::string> arguments = this->arguments();
    arguments.insert(arguments.begin(), "--print");
    arguments.emplace_back("--");
    for (const QString& text : Texts()) {
        arguments.push_back(text.toStdString());
    }
    StringTerminal terminal;
    FakeFileOutput files;
    ASSERT_EQ(command_line::RunCommandLine(arguments, terminal, files), command_line::kExitDone)
        << terminal.errors;

    std::string_view printed = terminal.output;
    for (const QString& text : Texts()) {
        const std::size_t end = printed.find('\n');
        ASSERT_NE(end, std::string_view::npos);
        const QString line = QString::fromUtf8(printed.substr(0, end));
        printed.remove_prefix(end + 1);
        EXPECT_EQ(line, pasteIntoWindow(text)) << "text: " << text.left(40).toStdString();
        action(QStringLiteral("コピー"))->trigger();
        EXPECT_EQ(platform.clipboard.content, line);
        EXPECT_EQ(platform.clipboard.contentIsHtml, html());
    }
    EXPECT_TRUE(printed.empty());
}

// 新規保存 of an HTML format: the document --document writes. Of another
// format: the output as a UTF-8 text file, --print's line for the text.
TEST_P(WindowSaveParity, DocumentOrPrintGivesTheWindowsSavedBytes) {
    applyToWindow();
    const QString text = QStringLiteral("ホノミツ <b>&</b> 😀");
    const QString title = QStringLiteral("題名 & <タイトル>");
    pasteIntoWindow(text);
    if (html()) {
        platform.textPrompt.answers.push_back(title);
    }
    platform.commonDialog.saveAnswers.emplace_back(QStringLiteral("/page.html"));
    action(QStringLiteral("新規保存"))->trigger();
    const QByteArray saved = platform.fileOutput.files[QStringLiteral("/page.html")];
    ASSERT_FALSE(saved.isEmpty());

    std::vector<std::string> arguments = this->arguments();
    if (html()) {
        arguments.insert(arguments.end(),
                         {"--document", "--title", title.toStdString(), "-o", "/cli.html"});
    } else {
        arguments.insert(arguments.end(), {"--print", "--", text.toStdString()});
    }
    StringTerminal terminal(text.toStdString() + "\r\n");
    FakeFileOutput files;
    ASSERT_EQ(command_line::RunCommandLine(arguments, terminal, files), command_line::kExitDone)
        << terminal.errors;
    EXPECT_EQ(html() ? files.files[QStringLiteral("/cli.html")]
                     : QByteArray::fromStdString(terminal.output),
              saved);
}

// A pasted text with line breaks, saved with 新規保存: the document (or the
// text file) of the joined text, as the command line writes it; a document's
// only line end is CR LF.
TEST_P(WindowSaveParity, APasteWithLineBreaksSavesTheJoinedTextsDocument) {
    applyToWindow();
    pasteIntoWindow(QStringLiteral("AB\nCD\r\nEF\rGH\n"));
    if (html()) {
        platform.textPrompt.answers.push_back(QString());
    }
    platform.commonDialog.saveAnswers.emplace_back(QStringLiteral("/page.html"));
    action(QStringLiteral("新規保存"))->trigger();
    const QByteArray saved = platform.fileOutput.files[QStringLiteral("/page.html")];
    ASSERT_FALSE(saved.isEmpty());
    if (html()) {
        EXPECT_EQ(saved.count('\n'), saved.count("\r\n"));
        EXPECT_EQ(saved.count('\r'), saved.count("\r\n"));
    }

    std::vector<std::string> arguments = this->arguments();
    arguments.insert(arguments.end(), {html() ? "--document" : "--print", "--", "AB CD EF GH"});
    StringTerminal terminal;
    FakeFileOutput files;
    ASSERT_EQ(command_line::RunCommandLine(arguments, terminal, files), command_line::kExitDone)
        << terminal.errors;
    EXPECT_EQ(QByteArray::fromStdString(terminal.output), saved);
}

// Each window format, and the shortening switches on several of them.
const Output kOutputs[] = {
    {"font"},
    {"span", OutputFormat::Span},
    {"bbcode", OutputFormat::BBCode},
    {"minimessage", OutputFormat::MiniMessage},
    {"minecraft", OutputFormat::Minecraft},
    {"fontShortened", OutputFormat::Font, true, true},
    {"spanBareSpaces", OutputFormat::Span, true},
    {"bbcodeMerged", OutputFormat::BBCode, false, true},
    {"minimessageShortened", OutputFormat::MiniMessage, true, true},
    {"minecraftBareSpaces", OutputFormat::Minecraft, true},
};

const Switches kSwitchSets[] = {
    Switches{.name = "startUp"},
    Switches{.name = "colours", .from = 0x00CCFF, .to = 0x102030},
    Switches{.name = "sameColours", .from = 0x808080, .to = 0x808080},
    Switches{
        .name = "allDecorations", .bold = true, .italic = true, .underline = true, .strike = true},
    Switches{.name = "italicStrikeSize3", .italic = true, .strike = true, .size = 3},
    Switches{.name = "size7", .size = 7},
    Switches{.name = "backgroundUnpicked", .background = true},
    Switches{.name = "backgroundPicked", .background = true, .backgroundColour = 0x00CCFF},
    Switches{.name = "inverse", .from = 0x0F10EF, .background = true, .inverse = true},
    Switches{.name = "link", .link = QStringLiteral("top.html?a=1&b=\"2\"")},
    Switches{.name = "emptyLink", .link = QStringLiteral("")},
    Switches{.name = "everything",
             .from = 0x000000,
             .to = 0xFFFFFF,
             .bold = true,
             .italic = true,
             .underline = true,
             .strike = true,
             .size = 5,
             .background = true,
             .backgroundColour = 0x336699,
             .link = QStringLiteral("https://example.com/")},
};

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Switches, Output>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(SwitchSetsAndOutputs, WindowParity,
                         ::testing::Combine(::testing::ValuesIn(kSwitchSets),
                                            ::testing::ValuesIn(kOutputs)),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(SwitchSetsAndOutputs, WindowSaveParity,
                         ::testing::Combine(::testing::ValuesIn(kSwitchSets),
                                            ::testing::ValuesIn(kOutputs)),
                         CaseName);

} // namespace
} // namespace honomitsu::testing
