// Fuzzes the command line's option and line handling: arbitrary arguments
// (drawn partly from its own options, so that the fuzzer reaches past the
// parser) and arbitrary bytes on standard input, run in-process. Whatever
// comes in, the run ends with 0, 1 or 2; a failure writes no file, at most
// the whole lines of markup before a bad line to standard output, and says
// why on standard error; a usage error reads nothing and writes nothing; a success prints one line
// of UTF-8 markup per text, or one whole document.
#include "command_line/input_texts.h"
#include "command_line/options.h"
#include "command_line/run_command_line.h"
#include "command_line/terminal.h"
#include "command_line/utf8.h"
#include "fuzz_check.h"
#include "platform_files/file_output.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace honomitsu::command_line;

// Stands in for the real terminal: serves the fuzzed bytes as standard input and keeps what the
// run writes, output and errors apart, for the checks after it. No call here reports an error, so
// a failing run has its cause in the arguments or the input.
class MemoryTerminal final : public Terminal {
  public:
    explicit MemoryTerminal(std::string in) : input(std::move(in)) {}
    std::ptrdiff_t readInput(char* buffer, std::size_t size, std::string& /*error*/) override {
        // Counts the attempt before looking at what is left, so even a read that finds no input
        // shows up in the usage error check.
        ++reads;
        // The position never passes the end, so the subtraction cannot wrap. With 10 bytes and a
        // buffer of 4, the calls return 4, 4, 2 and then 0, the end of the input.
        const std::size_t taken = std::min(size, input.size() - at);
        input.copy(buffer, taken, at);
        at += taken;
        return static_cast<std::ptrdiff_t>(taken);
    }
    bool writeOutput(std::string_view bytes, std::string& /*error*/) override {
        output += bytes;
        return true;
    }
    void writeError(std::string_view message) override { errors += message; }

    std::string input;
    std::size_t at = 0;
    std::string output;
    std::string errors;
    int reads = 0;
};

// Keeps a saved file in memory, so that no input can touch the disk.
class MemoryFiles final : public honomitsu::platform::FileOutput {
  public:
    honomitsu::platform::SaveResult replaceFileStreaming(
        const QString& /*path*/,
        const std::function<bool(honomitsu::platform::FileSink&)>& produce) override {
        // Counted before the content is produced: an abandoned save counts too, and a failing run
        // must not even have begun one.
        ++writes;
        // Each save replaces the whole content, so nothing of an earlier one may stay in front.
        last.clear();
        Collector content(last);
        return produce(content) ? honomitsu::platform::SaveResult::Done()
                                : honomitsu::platform::SaveResult::Failed(
                                      honomitsu::platform::SaveProblem::Abandoned);
    }
    int writes = 0;
    QByteArray last;

  private:
    struct Collector final : honomitsu::platform::FileSink {
        explicit Collector(QByteArray& into) : bytes(into) {}
        QByteArray& bytes;
        bool write(const char* data, qsizetype size) override {
            bytes.append(data, size);
            return true;
        }
    };
};

// The size must match the list: a missing word would leave a null pointer, from which no string
// can be built. Options and their values are separate entries, so random draws can put them side
// by side.
constexpr std::array<const char*, 54> kWords = {
    "--print",
    "--document",
    "-b",
    "--bold",
    "-i",
    "--italic",
    "-u",
    "--underline",
    "-s",
    "--strike",
    "--size",
    "--from",
    "--to",
    "--background",
    "--inverse",
    "--link",
    "--title",
    "-o",
    "--output",
    "--",
    "-",
    "--help",
    "-h",
    "--version",
    "-v",
    "-bius",
    "--size=3",
    "FF0000",
    "#00ccff",
    "ABC",
    "ホノミツ",
    "--format",
    "--bare-spaces",
    "--merge",
    "font",
    "span",
    "bbcode",
    "minimessage",
    "minecraft",
    "ansi",
    "ansi256",
    "json",
    // The stops
    "--via",
    "00FF00@50",
    "FFFFFF",
    "--mix",
    "oklch",
    "hsl",
    "--hue",
    "longer",
    "--palette",
    "rainbow",
    "--list-palettes",
    "--swap",
};

bool everyLineStartsWithTheProgram(const std::string& errors) {
    for (std::size_t at = 0; at < errors.size();) {
        // The prefix is 11 characters long. A shorter remainder compares unequal, so a cut-off
        // prefix fails too.
        if (errors.compare(at, 11, "honomitsu: ") != 0) {
            return false;
        }
        const std::size_t end = errors.find('\n', at);
        if (end == std::string::npos) {
            return false;
        }
        // After the last newline this equals the size and ends the loop; an empty text passes
        // without a single step.
        at = end + 1;
    }
    return true;
}

// How many texts a successful --print handles: its operands, with "-" (or
// no operand at all) standing for every line of standard input.
std::size_t textsOf(const Options& options, const std::string& input) {
    const std::size_t stdinLines = SplitLines(input).size();
    if (options.texts.empty()) {
        return stdinLines;
    }
    std::size_t count = 0;
    bool stdinTaken = false;
    for (const TextOperand& operand : options.texts) {
        if (!operand.isStdin()) {
            ++count;
        } else if (!stdinTaken) {
            // Standard input can be read only once, so a repeated "-" adds nothing: "a", "-", "-"
            // with three input lines make 1 + 3 = 4 texts.
            stdinTaken = true;
            count += stdinLines;
        }
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<std::string> arguments;
    const int count = in.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < count; ++i) {
        if (in.ConsumeBool()) {
            arguments.emplace_back(
                kWords[in.ConsumeIntegralInRange<std::size_t>(0, kWords.size() - 1)]);
        } else {
            arguments.push_back(in.ConsumeRandomLengthString(300));
        }
    }
    // Has to come after the arguments, since it takes every byte they left over.
    const std::string input = in.ConsumeRemainingBytesAsString();

    MemoryTerminal terminal(input);
    MemoryFiles files;
    const int status = RunCommandLine(arguments, terminal, files);

    FUZZ_CHECK(status == kExitDone || status == kExitFailure || status == kExitUsage);
    // Holds for every status, so messages beside a successful run need the prefix as well.
    FUZZ_CHECK(everyLineStartsWithTheProgram(terminal.errors));
    if (status != kExitDone) {
        FUZZ_CHECK(!terminal.errors.empty());
        FUZZ_CHECK(terminal.output.empty() || terminal.output.back() == '\n');
        FUZZ_CHECK(files.writes == 0);
        if (status == kExitUsage) {
            FUZZ_CHECK(terminal.reads == 0);
            FUZZ_CHECK(terminal.output.empty());
        }
        return 0;
    }

    // Parses the same arguments again to learn which command ran, as the status alone does not
    // tell; a run that succeeded must have parsed.
    const ParsedArguments parsed = ParseArguments(arguments);
    FUZZ_CHECK(parsed.options.has_value());
    switch (parsed.options->command) {
    case Command::Print: {
        FUZZ_CHECK(DecodeUtf8(terminal.output).has_value());
        std::size_t lines = 0;
        for (const char c : terminal.output) {
            lines += c == '\n' ? 1 : 0;
        }
        FUZZ_CHECK(terminal.output.empty() || terminal.output.back() == '\n');
        // Two texts need exactly two newlines, so a line break inside the markup of one text would
        // be caught here, as would a dropped text.
        FUZZ_CHECK(lines == textsOf(*parsed.options, input));
        break;
    }
    case Command::Document: {
        // With two or more saves this picks the terminal output, which the next check requires to
        // be empty, and the check of the opening then fails. So one save at most can pass.
        const std::string document = files.writes == 1 ? files.last.toStdString() : terminal.output;
        FUZZ_CHECK(files.writes == 0 || terminal.output.empty());
        FUZZ_CHECK(document.starts_with("<!DOCTYPE HTML PUBLIC"));
        FUZZ_CHECK(document.ends_with("\r\n</body>\r\n</html>"));
        break;
    }
    case Command::Help:
    case Command::Version:
    case Command::ListPalettes:
        FUZZ_CHECK(!terminal.output.empty() && terminal.errors.empty());
        break;
    }
    return 0;
}
