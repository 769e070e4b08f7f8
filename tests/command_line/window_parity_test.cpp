// The same texts and switches through the real Form1 (fake platform,
// offscreen) and through the command line: the markup must be the output
// box's text byte for byte, and the document the window's saved bytes.
#include "command_line/run_command_line.h"
#include "fakes/fake_file_output.h"
#include "string_terminal.h"
#include "window/form1_fixture.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace honomitsu::testing {
namespace {

/// One set of switches, said once and given to both the window and the command line.
struct Switches {
    const char* name;
    std::optional<int> from = std::nullopt; // colour values red + 256 green + 65536 blue
    std::optional<int> to = std::nullopt;
    bool bold = false, italic = false, underline = false, strike = false;
    int size = 0; // 0 is "無し"
    bool background = false;
    std::optional<int> backgroundColour =
        std::nullopt; // none: the swatch still reads 背景色, black
    bool inverse = false;
    QString link = QString(); // null: the link switch stays off
};

void PrintTo(const Switches& s, std::ostream* out) {
    *out << s.name;
}

std::string Hex(int value) {
    const int r = value & 0xFF, g = (value >> 8) & 0xFF, b = (value >> 16) & 0xFF;
    return QStringLiteral("%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .toStdString();
}

std::vector<std::string> ArgumentsFor(const Switches& s) {
    std::vector<std::string> arguments;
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
    if (s.size != 0)
        arguments.insert(arguments.end(), {"--size", std::to_string(s.size)});
    if (s.background && !s.inverse)
        arguments.insert(arguments.end(), {"--background", Hex(s.backgroundColour.value_or(0))});
    if (s.inverse)
        arguments.emplace_back("--inverse");
    if (!s.link.isNull())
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

class WindowParity : public Form1Test, public ::testing::WithParamInterface<Switches> {
  protected:
    void applyToWindow(const Switches& s) {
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

TEST_P(WindowParity, PrintGivesTheOutputBoxText) {
    const Switches& s = GetParam();
    applyToWindow(s);

    std::vector<std::string> arguments = ArgumentsFor(s);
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
    }
    EXPECT_TRUE(printed.empty());
}

TEST_P(WindowParity, DocumentGivesTheWindowsSavedBytes) {
    const Switches& s = GetParam();
    applyToWindow(s);
    const QString text = QStringLiteral("ホノミツ <b>&</b> 😀");
    const QString title = QStringLiteral("題名 & <タイトル>");
    pasteIntoWindow(text);
    platform.textPrompt.answers.push_back(title);
    platform.commonDialog.saveAnswers.emplace_back(QStringLiteral("/page.html"));
    action(QStringLiteral("新規保存"))->trigger();
    const QByteArray saved = platform.fileOutput.files[QStringLiteral("/page.html")];
    ASSERT_FALSE(saved.isEmpty());

    std::vector<std::string> arguments = ArgumentsFor(s);
    arguments.insert(arguments.end(),
                     {"--document", "--title", title.toStdString(), "-o", "/cli.html"});
    StringTerminal terminal(text.toStdString() + "\r\n");
    FakeFileOutput files;
    ASSERT_EQ(command_line::RunCommandLine(arguments, terminal, files), command_line::kExitDone)
        << terminal.errors;
    EXPECT_EQ(files.files[QStringLiteral("/cli.html")], saved);
}

// A pasted text with line breaks, saved with 新規保存: the document of the
// joined text, as the command line writes it, and CR LF its only line end.
TEST_P(WindowParity, APasteWithLineBreaksSavesTheJoinedTextsDocument) {
    const Switches& s = GetParam();
    applyToWindow(s);
    pasteIntoWindow(QStringLiteral("AB\nCD\r\nEF\rGH\n"));
    platform.textPrompt.answers.push_back(QString());
    platform.commonDialog.saveAnswers.emplace_back(QStringLiteral("/page.html"));
    action(QStringLiteral("新規保存"))->trigger();
    const QByteArray saved = platform.fileOutput.files[QStringLiteral("/page.html")];
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(saved.count('\n'), saved.count("\r\n"));
    EXPECT_EQ(saved.count('\r'), saved.count("\r\n"));

    std::vector<std::string> arguments = ArgumentsFor(s);
    arguments.insert(arguments.end(), {"--document", "--", "AB CD EF GH"});
    StringTerminal terminal;
    FakeFileOutput files;
    ASSERT_EQ(command_line::RunCommandLine(arguments, terminal, files), command_line::kExitDone)
        << terminal.errors;
    EXPECT_EQ(QByteArray::fromStdString(terminal.output), saved);
}

INSTANTIATE_TEST_SUITE_P(
    SwitchSets, WindowParity,
    ::testing::Values(
        Switches{.name = "startUp"}, Switches{.name = "colours", .from = 0x00CCFF, .to = 0x102030},
        Switches{.name = "sameColours", .from = 0x808080, .to = 0x808080},
        Switches{.name = "allDecorations",
                 .bold = true,
                 .italic = true,
                 .underline = true,
                 .strike = true},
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
                 .link = QStringLiteral("https://example.com/")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace honomitsu::testing
