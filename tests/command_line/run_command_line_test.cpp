// The command line run in-process on string streams: lines in, lines out,
// the document, and every failure with its exit status and message.
#include "build_version.h"
#include "command_line/run_command_line.h"
#include "fakes/fake_file_output.h"
#include "string_terminal.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace honomitsu::testing {
namespace {

using command_line::kExitDone;
using command_line::kExitFailure;
using command_line::kExitUsage;

// Checks what a caller of the program sees: the lines written, the message on the error stream and
// the exit status. A test passes arguments and input through one helper to RunCommandLine,
// together with a string-backed terminal and a fake file store, and then reads the results back
// from those two objects. Both live as long as one test, and output, errors and read counts add up
// over its runs, so a test with several runs clears or resets what an earlier one left. Many
// tables cut the same input into different pieces, because the result must not depend on how the
// bytes arrive.
const std::string kAbc = "<font color=\"#FF0000\">A</font><font color=\"#800080\">B</font>"
                         "<font color=\"#0000FF\">C</font>";

// GoogleTest builds a new fixture for each test, so nothing written by one test can reach another;
// within one test the two members keep their state from run to run.
class CommandLineRun : public ::testing::Test {
  protected:
    // Replaces the input but leaves output, errors, the read count, pieceSize and pipe as they
    // are. Settings made before the call therefore hold for it, and leftovers of an earlier run
    // stay unless the test clears them.
    int run(std::vector<std::string> arguments, std::string input = {}) {
        terminal.input = std::move(input);
        return command_line::RunCommandLine(arguments, terminal, files);
    }

    // Splits what was written at each LF and demands that the last line has one too. "a\n\nb\n"
    // gives "a", "" and "b"; empty output gives no lines at all.
    std::vector<std::string> outputLines() const {
        std::vector<std::string> lines;
        std::string_view rest = terminal.output;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            // EXPECT_NE records the failure and goes on, so the code below still has to cope with
            // npos: it then takes the whole rest. Without that case npos + 1 would wrap to 0,
            // nothing would be removed and the loop would never end.
            EXPECT_NE(end, std::string_view::npos) << "the output ends without a line end";
            lines.emplace_back(rest.substr(0, end));
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
        return lines;
    }

    static std::size_t count(const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1)) {
            ++n;
        }
        return n;
    }

    StringTerminal terminal;
    FakeFileOutput files;
};

TEST_F(CommandLineRun, EachStdinLineGivesOneLine) {
    const std::string longLine(300, 'a');
    // The breaks give six lines: ABC, two empty ones, A, the 300 letters and x. The long one is
    // the fifth, which is the number the warning must name, so empty lines count as well.
    ASSERT_EQ(run({"--print"}, "ABC\r\n\n\nA\n" + longLine + "\nx"), kExitDone);
    const std::vector<std::string> lines = outputLines();
    ASSERT_EQ(lines.size(), 6U);
    // Halfway between FF0000 and 0000FF each of red and blue is 127.5, which shows as 80
    // hexadecimal (128); hence 800080 for the B.
    EXPECT_EQ(lines[0], kAbc) << "CR LF ends the line, the CR is no character";
    EXPECT_EQ(lines[1], "") << "an empty line gives an empty line";
    EXPECT_EQ(lines[2], "") << "and so does the next";
    EXPECT_EQ(lines[3], "<font color=\"#FF0000\">A</font>");
    EXPECT_EQ(count(lines[4], ">a</font>"), 255U) << "cut to the input's 255 units";
    // The last character kept has the pure end colour, so the gradient is spread over the 255
    // units left after the cut, not over the 300 that came in.
    EXPECT_TRUE(lines[4].ends_with("<font color=\"#0000FF\">a</font>"));
    EXPECT_EQ(lines[5], "<font color=\"#FF0000\">x</font>") << "the last line needs no LF";
    EXPECT_EQ(
        terminal.errors,
        "honomitsu: line 5: 300 UTF-16 units, more than the input's 255; cut to the first 255\n");
}

TEST_F(CommandLineRun, TextsAndStdinInTheirOrder) {
    // The literal is split after the mark because a hex escape takes every hex digit that follows:
    // "\xBFA" would be read as one escape. The first "-" uses up both lines of input, so the
    // second adds no line, not even an empty one.
    ASSERT_EQ(run({"--print", "ABC", "-", "ホ", "-"}, "\xEF\xBB\xBF"
                                                      "A\nB\n"),
              kExitDone);
    const std::vector<std::string> lines = outputLines();
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0], kAbc);
    EXPECT_EQ(lines[1], "<font color=\"#FF0000\">A</font>")
        << "the byte-order mark is no character";
    EXPECT_EQ(lines[2], "<font color=\"#FF0000\">B</font>");
    EXPECT_EQ(lines[3], "<font color=\"#FF0000\">ホ</font>")
        << "a second \"-\" finds standard input at its end";
    EXPECT_EQ(terminal.errors, "");
}

// The window's paste takes the clipboard's UTF-8 through Qt, which drops a
// byte-order mark in front (honomitsu under X11: xclip the bytes EF BB BF
// 'A' 'B' 'C', 貼り付け, and the output box holds three positions). The same
// bytes as a TEXT are the same three positions, whatever follows the mark.
TEST_F(CommandLineRun, ALeadingByteOrderMarkInATextIsNoPositionAsInThePaste) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "ABC",
         "<font color=\"#FF0000\">A</font><font color=\"#800080\">B</font>"
         "<font color=\"#0000FF\">C</font>"},
        {"\xEF\xBB\xBF"
         "\xE3\x83\x9B",
         "<font color=\"#FF0000\">\xE3\x83\x9B</font>"},
    };
    for (const auto& c : cases) {
        // The run appends to output and errors, so without these two lines the second case would
        // be compared with the first one's markup in front.
        terminal.output.clear();
        terminal.errors.clear();
        ASSERT_EQ(run({"--print", "--", c.text}), kExitDone) << terminal.errors;
        EXPECT_EQ(terminal.output, std::string(c.expected) + "\n") << "text: " << c.text;
    }
}

// The emoji is a surrogate pair, two UTF-16 units, so the text has 254 + 2 + 1 = 257. A cut at 255
// would fall between the halves of the pair, so it moves back to 254. The message says argument 3
// because "--print" and "--" are counted too.
TEST_F(CommandLineRun, ACutNeverPartsAnEmojiAndNamesTheArgument) {
    // 254 units, then an emoji across the limit: the cut keeps 254.
    const std::string text = std::string(254, 'a') + "\xF0\x9F\x98\x80" + "b";
    ASSERT_EQ(run({"--print", "--", text}), kExitDone);
    EXPECT_EQ(count(terminal.output, ">a</font>"), 254U);
    EXPECT_EQ(terminal.output.find("\xF0\x9F\x98\x80"), std::string::npos);
    EXPECT_EQ(terminal.errors, "honomitsu: argument 3: 257 UTF-16 units, more than the input's "
                               "255; cut to the first 254\n");
}

// C3 opens a two-byte sequence and "(" cannot continue it. The two lines before are already out
// when the error is found, and they stay out; nothing of the third line or of "later" may follow
// them.
TEST_F(CommandLineRun, InvalidUtf8StopsAtItsLineAfterTheLinesBeforeIt) {
    EXPECT_EQ(run({"--print"}, "ABC\nok\nbad\xC3(\nlater\n"), kExitFailure);
    EXPECT_EQ(outputLines().size(), 2U) << "the lines before it, each whole";
    EXPECT_EQ(outputLines().front(), kAbc);
    EXPECT_EQ(terminal.errors, "honomitsu: line 3: not valid UTF-8\n");
}

// Standard input comes in pieces of any size: a pipe may cut a line, a
// CR LF or a character anywhere. The lines are the same whatever the cut.
TEST_F(CommandLineRun, PiecesOfAnySizeGiveTheSameLines) {
    // Holds what a cut could damage: a byte-order mark, CR LF, an empty line, characters of three
    // and four bytes, a line to be shortened, a CR inside a line and a CR as the very last byte.
    // That makes six lines.
    const std::string input = "\xEF\xBB\xBF"
                              "ABC\r\n\nホノ😀ミツ\r\n" +
                              std::string(300, 'a') + "\nA\rB\nlast\r";
    ASSERT_EQ(run({"--print"}, input), kExitDone);
    const std::string whole = terminal.output;
    const std::string warnings = terminal.errors;
    ASSERT_EQ(outputLines().size(), 6U);
    // With pieces of one byte, each sequence and each CR LF is parted; the other sizes move the
    // cuts to different places. The warnings must match as well, so counting units must not
    // restart at a piece.
    for (const std::size_t piece : {1U, 2U, 3U, 5U, 7U, 64U}) {
        terminal.reset(piece);
        ASSERT_EQ(run({"--print"}, input), kExitDone) << piece;
        EXPECT_EQ(terminal.output, whole) << "pieces of " << piece;
        EXPECT_EQ(terminal.errors, warnings) << "pieces of " << piece;
    }
}

// A line longer than the read buffer (64 KiB) is read on to its end without
// being held: only the units the cut keeps, and its length for the warning.
TEST_F(CommandLineRun, ALineLongerThanTheBufferIsCutAndCountedWhole) {
    // units is the length the warning must name and kept the number of characters left. The emoji
    // row has 254 + 2 + 100000 = 100256 units and keeps 254, as the pair would cross the limit. In
    // the last row the CR belongs to the line end, so 65535 is counted, not 65536.
    const struct {
        const char* name;
        std::string line;
        std::size_t units;
        std::size_t kept;
    } cases[] = {
        {"ascii", std::string(200000, 'a'), 200000, 255},
        {"kana",
         [] {
             std::string kana;
             for (int i = 0; i < 70000; ++i) {
                 kana += "ホ";
             }
             return kana;
         }(),
         70000, 255},
        {"emojiAcrossTheCut", std::string(254, 'a') + "😀" + std::string(100000, 'b'), 100256, 254},
        {"crLfAtTheBufferEdge", std::string(65535, 'a') + "\r", 65535, 255},
    };
    // 4093 does not divide 65536, so these pieces do not line up with the end of the read buffer;
    // npos lets a read fill whatever room it is given.
    for (const std::size_t piece : {std::string::npos, std::size_t{4093}}) {
        for (const auto& c : cases) {
            terminal.reset(piece);
            ASSERT_EQ(run({"--print"}, "A\n" + c.line + "\nB"), kExitDone) << c.name;
            const std::vector<std::string> lines = outputLines();
            ASSERT_EQ(lines.size(), 3U) << c.name;
            // Each character has its own font element here, so closing tags count characters. The
            // emoji is not among them, since the cut falls before it.
            EXPECT_EQ(count(lines[1], "</font>"), c.kept) << c.name;
            EXPECT_EQ(terminal.errors, "honomitsu: line 2: " + std::to_string(c.units) +
                                           " UTF-16 units, more than the input's 255; cut to "
                                           "the first " +
                                           std::to_string(c.kept) + "\n")
                << c.name;
        }
    }
}

// A bad byte stops the run where it stands, even deep inside a line that
// would never end: the rest of the input is not read.
TEST_F(CommandLineRun, ABadByteIsReportedWhenItIsMet) {
    // E3 81 is the start of a three-byte sequence, so the end of input makes it invalid. ED A0 80
    // has the right shape but encodes a surrogate, which UTF-8 forbids. The long runs of x are
    // there so that reading on would show in the read count.
    const struct {
        const char* name;
        std::string input;
        const char* message;
        std::size_t linesBefore;
    } cases[] = {
        {"atTheStart", "\xFF" + std::string(1 << 20, 'x'), "line 1: not valid UTF-8", 0},
        {"deepInALongLine", "ok\n" + std::string(100000, 'x') + "\xC3(" + std::string(1 << 20, 'x'),
         "line 2: not valid UTF-8", 1},
        {"cutAtTheEnd", "ok\nA\xE3\x81", "line 2: not valid UTF-8", 1},
        {"encodedSurrogate", "ok\nok\n\xED\xA0\x80\n", "line 3: not valid UTF-8", 2},
    };
    for (const auto& c : cases) {
        // Pieces hold at most 65536 bytes, so reading over a megabyte to its end would take at
        // least 17 reads. The deep bad byte stands after 3 + 100000 bytes, in the second piece,
        // which leaves the limit of 4 below with some room.
        terminal.reset(1 << 16);
        EXPECT_EQ(run({"--print"}, c.input), kExitFailure) << c.name;
        EXPECT_EQ(terminal.errors, std::string("honomitsu: ") + c.message + "\n") << c.name;
        EXPECT_EQ(outputLines().size(), c.linesBefore) << c.name;
        EXPECT_LE(terminal.reads, 4) << c.name << ": read on after the bad byte";
    }
}

// Lines out as lines come in: before the run waits for more input, the
// markup of every line it has is written.
TEST_F(CommandLineRun, EachLineIsWrittenBeforeTheRunWaitsForTheNext) {
    // Two bytes are one line here, so the input takes three reads and a fourth that finds the end.
    // The terminal notes the output as each read begins: entry 0 is before the first line, entry 1
    // must already hold the markup of A.
    terminal.pieceSize = 2;
    ASSERT_EQ(run({"--print"}, "A\nB\nC\n"), kExitDone);
    ASSERT_EQ(terminal.outputAtReads.size(), 4U);
    EXPECT_EQ(terminal.outputAtReads[1], "<font color=\"#FF0000\">A</font>\n");
    EXPECT_EQ(terminal.outputAtReads[2],
              "<font color=\"#FF0000\">A</font>\n<font color=\"#FF0000\">B</font>\n");
}

TEST_F(CommandLineRun, InputFailuresExitOne) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // E9 is "é" in Latin-1 but opens a three-byte sequence in UTF-8. The valid "ok" in front gives
    // no output either: text arguments are judged before the first is written, unlike lines of
    // standard input, which go out as they come.
    for (const Case& c : std::vector<Case>{
             {{"--print", "ok", "caf\xE9"}, "honomitsu: argument 3: not valid UTF-8\n"},
             {{"--document", "caf\xE9"}, "honomitsu: argument 2: not valid UTF-8\n"}}) {
        terminal.output.clear();
        terminal.errors.clear();
        EXPECT_EQ(run(c.arguments), kExitFailure) << c.message;
        EXPECT_EQ(terminal.output, "");
        EXPECT_EQ(terminal.errors, c.message);
    }
}

// A text with line breaks is the one line the window's paste makes of it: a
// trailing LF, CR LF or CR dropped, each other break a space. A line of
// standard input has its own end taken off; a CR left inside is a space.
TEST_F(CommandLineRun, LineBreaksInATextGiveTheJoinedTextsMarkup) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string input;
        std::vector<std::string> joined;
    };
    // In "A\r\nB\rC\n\r\n" the last CR LF is dropped and the three breaks before it become one
    // space each, which gives "A B C " with a space at the end. On standard input "X\r\r\n" loses
    // its CR LF and the CR left over is a space; "Y\r\r" at the end of input loses one CR in the
    // same way.
    const Case cases[] = {
        {"twoLinesInAnArgument", {"--print", "AB\nCD\n"}, "", {"AB CD"}},
        {"everyKindInArguments",
         {"--print", "--", "A\rB", "A\r\nB\rC\n\r\n", "\n"},
         "",
         {"A B", "A B C ", ""}},
        {"crInsideStdinLines", {"--print"}, "A\rB\nX\r\r\nY\r\r", {"A B", "X ", "Y "}},
    };
    for (const Case& c : cases) {
        terminal.reset();
        // The expected markup comes from the program itself, given the text already joined. The
        // test thus holds the two forms equal and does not depend on the colours.
        std::vector<std::string> joinedArguments = {"--print", "--"};
        joinedArguments.insert(joinedArguments.end(), c.joined.begin(), c.joined.end());
        ASSERT_EQ(run(joinedArguments), kExitDone) << c.name;
        const std::string expected = terminal.output;

        terminal.reset();
        EXPECT_EQ(run(c.arguments, c.input), kExitDone) << c.name << ": " << terminal.errors;
        EXPECT_EQ(terminal.output, expected) << c.name;
        EXPECT_EQ(count(terminal.output, "\n"), c.joined.size()) << c.name;
        EXPECT_EQ(terminal.output.find('\r'), std::string::npos) << c.name;
    }
    terminal.reset();
    ASSERT_EQ(run({"--document", "a b"}), kExitDone);
    const std::string joinedDocument = terminal.output;
    terminal.reset();
    ASSERT_EQ(run({"--document", "a\r\nb\r\n"}), kExitDone);
    EXPECT_EQ(terminal.output, joinedDocument);
}

TEST_F(CommandLineRun, AUsageErrorExitsTwoBeforeReadingAnything) {
    // The input is there to be read, so a read count of 0 shows that the options are judged before
    // standard input is touched.
    EXPECT_EQ(run({"--print", "--size", "8"}, "ABC\n"), kExitUsage);
    EXPECT_EQ(terminal.errors, "honomitsu: --size: 8 is not in 1..7\n");
    EXPECT_EQ(terminal.output, "");
    EXPECT_EQ(terminal.reads, 0);
    // A bad value of the link or the title is a bad option too.
    terminal.errors.clear();
    EXPECT_EQ(run({"--document", "--link", "a\rb"}, "ABC\n"), kExitUsage);
    EXPECT_EQ(terminal.errors, "honomitsu: --link: has a line break\n");
    EXPECT_EQ(terminal.output, "");
    EXPECT_EQ(terminal.reads, 0);
}

TEST_F(CommandLineRun, ACrAtTheVeryEndIsALineEndToo) {
    for (const char* input : {"AB\r", "AB\r\n", "AB\n"}) {
        terminal.output.clear();
        ASSERT_EQ(run({"--print"}, input), kExitDone);
        EXPECT_EQ(terminal.output,
                  "<font color=\"#FF0000\">A</font><font color=\"#0000FF\">B</font>\n")
            << std::string_view(input).size();
    }
    terminal.output.clear();
    // Three elements come out, A, the CR turned into a space, and B, so the CR takes a position in
    // the gradient.
    ASSERT_EQ(run({"--print"}, "A\rB\n"), kExitDone);
    EXPECT_EQ(count(terminal.output, "</font>"), 3U) << "a CR inside a line is a character";
}

TEST_F(CommandLineRun, AnOutputThatCannotBeWrittenExitsOne) {
    // Stays set for the four runs below. That is why the loop clears the errors and does not call
    // reset, which would empty this too and let the writes succeed.
    terminal.outputFailure = "No space left on device";
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--print", "A"},
                                                      {"--document", "A"},
                                                      {"--help"},
                                                      {"--version"}}) {
        terminal.errors.clear();
        EXPECT_EQ(run(arguments), kExitFailure) << arguments.front();
        EXPECT_EQ(terminal.errors, "honomitsu: standard output: No space left on device\n");
    }
}

TEST_F(CommandLineRun, HelpAndVersion) {
    ASSERT_EQ(run({"--help"}), kExitDone);
    EXPECT_TRUE(terminal.output.starts_with("Usage:\n")) << terminal.output;
    EXPECT_NE(terminal.output.find("--document"), std::string::npos);
    terminal.output.clear();
    ASSERT_EQ(run({"-v"}), kExitDone);
    EXPECT_EQ(terminal.output, "ホノミツ バージョン " + std::string(kBuildVersionText) +
                                   " (package " + std::string(kBuildPackageVersion) + ")\n");
    EXPECT_EQ(terminal.errors, "");
}

// 257 bytes at version 1.41, as the window saves it.
// Each listed palette, given back as the stop options its line shows,
// makes the markup --palette makes: the list says what the palette is.
TEST_F(CommandLineRun, EachListedPaletteIsItsStops) {
    // A listed line has four fields parted by tabs: the name --palette takes, a text that must not
    // be empty, the mix with an optional hue after a space, and the stops parted by spaces.
    ASSERT_EQ(run({"--list-palettes"}), kExitDone);
    const std::vector<std::string> lines = outputLines();
    ASSERT_GE(lines.size(), 9U);
    const std::string text = "ホノミツのグラデーション、十一色";
    for (const std::string& line : lines) {
        std::vector<std::string> fields;
        for (std::size_t at = 0;;) {
            const std::size_t tab = line.find('\t', at);
            // In the last field tab is npos; npos - at is still far more than what is left, and
            // substr stops at the end of the line. The loop over the stops below relies on the
            // same.
            fields.push_back(line.substr(at, tab - at));
            if (tab == std::string::npos) {
                break;
            }
            at = tab + 1;
        }
        ASSERT_EQ(fields.size(), 4U) << line;
        EXPECT_FALSE(fields[1].empty()) << line;
        std::vector<std::string> arguments = {"--print", "--mix",
                                              fields[2].substr(0, fields[2].find(' '))};
        if (fields[2].find(' ') != std::string::npos) {
            arguments.insert(arguments.end(), {"--hue", fields[2].substr(fields[2].find(' ') + 1)});
        }
        std::vector<std::string> stops;
        for (std::size_t at = 0;;) {
            const std::size_t space = fields[3].find(' ', at);
            stops.push_back(fields[3].substr(at, space - at));
            if (space == std::string::npos) {
                break;
            }
            at = space + 1;
        }
        ASSERT_GE(stops.size(), 2U) << line;
        // The outer stops become --from and --to, those between them --via in the listed order:
        // stops P Q R give --from P --to R --via Q. With two stops the loop adds nothing.
        arguments.insert(arguments.end(), {"--from", stops.front(), "--to", stops.back()});
        for (std::size_t i = 1; i + 1 < stops.size(); ++i) {
            arguments.insert(arguments.end(), {"--via", stops[i]});
        }
        arguments.push_back(text);
        terminal.output.clear();
        ASSERT_EQ(run(arguments), kExitDone) << line << ": " << terminal.errors;
        const std::string fromStops = terminal.output;
        terminal.output.clear();
        ASSERT_EQ(run({"--print", "--palette", fields[0], text}), kExitDone) << line;
        EXPECT_EQ(terminal.output, fromStops) << line;
    }
}

// Empty input is no error: the empty markup stands between two CR LF in the body. The size is
// checked apart from the version text, which occurs once and may change its length; the document
// ends without a line break.
TEST_F(CommandLineRun, TheEmptyDocumentIsTheWindows) {
    ASSERT_EQ(run({"--document"}, ""), kExitDone);
    EXPECT_EQ(
        terminal.output,
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
        "<meta name=\"GENERATOR\" content=\"HONO Mitsu " +
            std::string(kBuildVersionText) +
            "\">\r\n<title></title>\r\n</head>\r\n<body>\r\n\r\n</body>\r\n</html>");
    EXPECT_EQ(terminal.output.size(), 253U + kBuildVersionText.size());
}

// The batch reads on to the end anyway, so a pipe is read in whole pieces,
// not a line at a time as the document's first line is.
TEST_F(CommandLineRun, PrintReadsAPipeInWholePieces) {
    terminal.pipe = true;
    ASSERT_EQ(run({"--print"}, "A\nB\nC\n"), kExitDone);
    EXPECT_EQ(outputLines().size(), 3U);
    // Reading up to each LF would take four reads, one for each line and one for the end.
    EXPECT_EQ(terminal.reads, 2) << "the lines, then the end";
}

// Only the first line is taken, and the rest stays for whatever reads on:
// a file is given back what was read past the LF, a pipe is not read past it.
TEST_F(CommandLineRun, TheDocumentTakesStdinsFirstLineInShiftJis) {
    for (const bool pipe : {false, true}) {
        for (const std::size_t piece : {std::string::npos, std::size_t{2}}) {
            for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
                SCOPED_TRACE((pipe ? "pipe, " : "file, ") +
                             (piece == std::string::npos ? std::string("whole")
                                                         : "pieces of " + std::to_string(piece)) +
                             (mark.empty() ? "" : ", byte-order mark"));
                // reset puts pipe back to false, so pipe has to be set after it.
                terminal.reset(piece);
                terminal.pipe = pipe;
                ASSERT_EQ(run({"--document", "--title", "テスト"}, mark + "ABC\r\nnot this\xFF\n"),
                          kExitDone);
                EXPECT_NE(terminal.output.find("<title>\x83\x65\x83\x58\x83\x67</title>\r\n"),
                          std::string::npos);
                EXPECT_NE(terminal.output.find("<body>\r\n" + kAbc + "\r\n</body>"),
                          std::string::npos);
                EXPECT_EQ(terminal.errors, "");
                // The FF after the first line would be invalid UTF-8, yet it is neither judged nor
                // lost. For a file in pieces of two without the mark, the reads are "AB", "C\r"
                // and "\nn", and the "n" must be given back; a pipe stops after the LF.
                EXPECT_EQ(terminal.input, "not this\xFF\n") << "read on past the first line";
            }
        }
    }
}

// Each format reaches the markup of every line, with its shortening
// switches; the bytes of each are the format writer's test's.
TEST_F(CommandLineRun, EachFormatWritesEachLine) {
    // Where --to is FF0000 both ends are red, so --merge can put AB in one element. In the
    // 256-colour cube pure red is 16 + 36 × 5 = 196 and pure blue 16 + 5 = 21.
    const struct {
        std::vector<std::string> arguments;
        std::string text; // given twice, as two lines of standard input
        std::string line; // the output of each
    } cases[] = {
        {{"--format=font"},
         "AB",
         "<font color=\"#FF0000\">A</font><font color=\"#0000FF\">B</font>"},
        {{"--format=span"},
         "AB",
         "<span style=\"color:#FF0000\">A</span><span style=\"color:#0000FF\">B</span>"},
        {{"--format=bbcode"}, "AB", "[color=#FF0000]A[/color][color=#0000FF]B[/color]"},
        {{"--format=minimessage"}, "AB", "<#FF0000>A<#0000FF>B"},
        {{"--format=minecraft", "-b"}, "AB", "&#FF0000&lA&#0000FF&lB"},
        {{"--format=ansi"}, "AB", "\x1B[38;2;255;0;0mA\x1B[38;2;0;0;255mB\x1B[0m"},
        {{"--format=ansi256"}, "AB", "\x1B[38;5;196mA\x1B[38;5;21mB\x1B[0m"},
        {{"--merge", "--to=FF0000"}, "AB", "<font color=\"#FF0000\">AB</font>"},
        {{"--format=bbcode", "--bare-spaces"},
         "A B",
         "[color=#FF0000]A[/color] [color=#0000FF]B[/color]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        terminal.reset();
        std::vector<std::string> arguments = {"--print"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // The line is given twice so that state carried over from the first would show in the
        // second, such as a colour taken as already set.
        ASSERT_EQ(run(arguments, c.text + "\n" + c.text + "\n"), kExitDone);
        EXPECT_EQ(terminal.output, c.line + "\n" + c.line + "\n");
        EXPECT_EQ(terminal.errors, "");
    }
}

// An empty line's markup is made once a run and written for every empty
// line after it; in JSON it is a whole object, not nothing.
TEST_F(CommandLineRun, EveryEmptyLineGivesTheFirstOnesMarkup) {
    ASSERT_EQ(run({"--print", "--format=json"}, "\nA\n\n\n"), kExitDone);
    const std::vector<std::string> lines = outputLines();
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_TRUE(lines[0].starts_with("{\"switches\":{\"bold\":false,")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("\"characters\":[]}")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with("\"characters\":[{\"text\":\"A\",\"colour\":\"#FF0000\"}]}"))
        << lines[1];
    EXPECT_EQ(lines[2], lines[0]);
    EXPECT_EQ(lines[3], lines[0]);
}

TEST_F(CommandLineRun, TheSpanDocumentIsTheFontDocumentWithSpans) {
    ASSERT_EQ(run({"--document", "--format", "span", "ABC"}), kExitDone);
    EXPECT_NE(terminal.output.find("<body>\r\n<span style=\"color:#FF0000\">A</span>"),
              std::string::npos)
        << terminal.output;
    EXPECT_NE(terminal.output.find("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional"),
              std::string::npos);
}

TEST_F(CommandLineRun, TheDocumentGoesToTheFileAndOnlyThere) {
    // The second run names no file, so its document goes to standard output, which the first run
    // must have left empty for the comparison to hold.
    ASSERT_EQ(run({"--document", "-o", "/work/page.html", "ABC"}), kExitDone);
    EXPECT_EQ(terminal.output, "");
    ASSERT_EQ(files.writes, std::vector<QString>{QStringLiteral("/work/page.html")});
    const QByteArray& saved = files.files[QStringLiteral("/work/page.html")];
    ASSERT_EQ(run({"--document", "ABC"}), kExitDone);
    EXPECT_EQ(terminal.output, saved.toStdString()) << "the same bytes as to standard output";
}

TEST_F(CommandLineRun, AFileNameThatIsNotUtf8IsRefusedBeforeAnythingIsRead) {
    struct Case {
        std::string name;
        std::string shown;
    };
    // Bytes that do not form UTF-8 are shown as \x and two capital hex digits, the rest as it
    // stands, so the message itself stays readable text. A bad name is a usage error with status
    // 2, while a bad text argument is a failure with status 1.
    for (const Case& c : std::vector<Case>{{"caf\xE9.html", "caf\\xE9.html"},
                                           {"\xFF\xFE.html", "\\xFF\\xFE.html"},
                                           {"page\xC3", "page\\xC3"},
                                           {"\xED\xA0\x80.html", "\\xED\\xA0\\x80.html"}}) {
        terminal.errors.clear();
        EXPECT_EQ(run({"--document", "-o", c.name}, "ABC\n"), kExitUsage) << c.shown;
        EXPECT_EQ(terminal.errors, "honomitsu: -o: " + c.shown + " is not a UTF-8 file name\n");
    }
    // Nothing was reset in the loop, so these three checks cover the four runs together.
    EXPECT_TRUE(files.writes.empty());
    EXPECT_EQ(terminal.output, "");
    EXPECT_EQ(terminal.reads, 0);
    ASSERT_EQ(run({"--document", "-o", "café.html", "A"}), kExitDone) << terminal.errors;
    EXPECT_EQ(files.writes, std::vector<QString>{QStringLiteral("café.html")});
}

TEST_F(CommandLineRun, AFileThatCannotBeSavedExitsOneWithTheSystemsReason) {
    // EACCES is the error number whose system text ends the message below. The document must not
    // turn up on standard output instead when the save fails.
    files.failure = platform::SaveResult::Failed(platform::SaveProblem::System, EACCES);
    EXPECT_EQ(run({"--document", "--output=/etc/page.html", "ABC"}), kExitFailure);
    EXPECT_EQ(terminal.errors, "honomitsu: cannot save /etc/page.html: Permission denied\n");
    EXPECT_EQ(terminal.output, "");
}

} // namespace
} // namespace honomitsu::testing
