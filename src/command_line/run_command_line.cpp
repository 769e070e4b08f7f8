#include "command_line/run_command_line.h"

#include "command_line/headless_markup.h"
#include "command_line/help_texts.h"
#include "command_line/input_lines.h"
#include "command_line/input_texts.h"
#include "command_line/options.h"
#include "command_line/save_failure_messages.h"
#include "command_line/utf8.h"
#include "document_core/cp932_encoding.h"
#include "document_core/document_texts.h"
#include "generator/version_text.h"
#include "text/input_characters.h"

#include <QFile>

namespace honomitsu::command_line {

namespace {

// Markup is gathered and written in pieces of at most about this size, and
// whatever is gathered is written before the run waits for more input: a
// pipe from a slow writer gets each line as soon as it is made, a file
// gets large writes.
constexpr std::size_t kOutputPiece = 1 << 20;

class Run {
  public:
    Run(Terminal& terminal, platform::FileOutput& files) : terminal_(terminal), files_(files) {}

    int operator()(const std::vector<std::string>& arguments) {
        const ParsedArguments parsed = ParseArguments(arguments);
        if (!parsed.options) {
            return fail(kExitUsage, parsed.error);
        }
        const Options& options = *parsed.options;
        switch (options.command) {
        case Command::Help:
            return write(UsageText()) ? kExitDone : kExitFailure;
        case Command::Version:
            return write(VersionLine()) ? kExitDone : kExitFailure;
        case Command::ListPalettes:
            return write(PaletteList()) ? kExitDone : kExitFailure;
        case Command::Print:
        case Command::Document:
            break;
        }
        // The file is saved under a QString's name: bytes that are not UTF-8
        // would come back as another name, with U+FFFD in their place.
        if (options.outputPath && *options.outputPath != "-" &&
            QFile::encodeName(QFile::decodeName(options.outputPath->c_str())).toStdString() !=
                *options.outputPath) {
            return fail(kExitUsage,
                        "-o: " + ShownInMessage(*options.outputPath) + " is not a UTF-8 file name");
        }
        // The arguments are all checked before anything is read or written.
        std::vector<std::u16string> texts;
        if (const std::string error = DecodeTextOperands(options.texts, texts); !error.empty()) {
            return fail(kExitFailure, error);
        }
        HeadlessMarkup markup(options);
        return options.command == Command::Document ? writeDocument(markup, options, texts)
                                                    : printMarkup(markup, options, texts);
    }

  private:
    int fail(int status, const std::string& message) {
        terminal_.writeError("honomitsu: " + message + "\n");
        return status;
    }

    bool write(std::string_view bytes) {
        std::string reason;
        if (!terminal_.writeOutput(bytes, reason)) {
            fail(kExitFailure, "standard output: " + reason);
            return false;
        }
        return true;
    }

    bool flush() {
        const bool written = out_.view().empty() || write(out_.view());
        out_.clear();
        return written;
    }

    // A text longer than the input holds is cut as the paste cuts it. The
    // origin ("line 7") is made only for the warning: most lines fit, and
    // on short lines making it for each one cost a third of the batch.
    template <typename Origin>
    void warnIfCut(const Origin& origin, std::u16string_view text, std::size_t units) {
        const std::size_t kept = text::InputLimitCut(text);
        if (kept < units) {
            terminal_.writeError("honomitsu: " + origin() + ": " + std::to_string(units) +
                                 " UTF-16 units, more than the input's " +
                                 std::to_string(text::kInputLimitUnits) + "; cut to the first " +
                                 std::to_string(kept) + "\n");
        }
    }

    template <typename Origin>
    bool printLine(HeadlessMarkup& markup, const Origin& origin, std::u16string_view text,
                   std::size_t units) {
        warnIfCut(origin, text, units);
        markup.appendMarkupOf(text, out_);
        out_.push('\n');
        return out_.view().size() < kOutputPiece || flush();
    }

    // The markup of each line of standard input, as it comes; a bad line
    // ends the run there, after the markup of the lines before it.
    int printInputLines(HeadlessMarkup& markup, InputLines& lines) {
        InputLine line;
        std::string error;
        for (;;) {
            if (!lines.lineAtHand() && !flush()) {
                return kExitFailure;
            }
            switch (lines.next(line, error)) {
            case InputLines::Read::Line:
                if (!printLine(
                        markup, [&] { return LineOrigin(line.number); }, line.text, line.units)) {
                    return kExitFailure;
                }
                break;
            case InputLines::Read::End:
                return kExitDone;
            case InputLines::Read::Failed:
                return flush() ? fail(kExitFailure, error) : kExitFailure;
            }
        }
    }

    int printMarkup(HeadlessMarkup& markup, const Options& options,
                    const std::vector<std::u16string>& texts) {
        // A piece and a long line after it, at once: the room seldom grows.
        out_.reserve(kOutputPiece + (1 << 16));
        InputLines lines(terminal_); // a second "-" finds it at its end
        if (options.texts.empty()) {
            const int status = printInputLines(markup, lines);
            return status == kExitDone && !flush() ? kExitFailure : status;
        }
        for (std::size_t i = 0; i < options.texts.size(); ++i) {
            const TextOperand& operand = options.texts[i];
            if (operand.isStdin()) {
                if (const int status = printInputLines(markup, lines); status != kExitDone) {
                    return status;
                }
            } else if (!printLine(
                           markup, [&] { return ArgumentOrigin(operand.argumentNumber); }, texts[i],
                           texts[i].size())) {
                return kExitFailure;
            }
        }
        return flush() ? kExitDone : kExitFailure;
    }

    // The document exactly as 新規保存 writes it: the start-up's fixed texts,
    // the title as typed at the prompt, the output box's markup as content.
    // The text is the TEXT, or standard input's first line (an empty input
    // is one empty line): what is read past its LF goes back to a file, and
    // a pipe is read no further than the LF.
    int writeDocument(HeadlessMarkup& markup, const Options& options,
                      const std::vector<std::u16string>& texts) {
        InputLines lines(terminal_, InputLines::Extent::FirstLine);
        InputLine line{{}, 0, 1};
        if (options.texts.empty() || options.texts.front().isStdin()) {
            std::string error;
            if (lines.next(line, error) == InputLines::Read::Failed) {
                return fail(kExitFailure, error);
            }
            lines.giveBackRest();
            warnIfCut([&] { return LineOrigin(line.number); }, line.text, line.units);
        } else {
            line.text = texts.front();
            warnIfCut([&] { return ArgumentOrigin(options.texts.front().argumentNumber); },
                      line.text, line.text.size());
        }
        GeneratorState& state = markup.state();
        state.VersionText = ProgramVersionText();
        BuildDocumentTexts(state);
        state.DocContent = markup.markupOf(line.text);
        // UTF-8, as the options checked it.
        state.TitleLine = MakeTitleLine(DecodeUtf8(options.title.value_or("")).value_or(u""));
        const EncodedText encoded = EncodeCp932(ComposeDocument(state));
        if (!encoded.error.isEmpty()) {
            return fail(kExitFailure, EncodingFailureMessage(encoded.error));
        }
        const std::optional<std::string>& outputPath = options.outputPath;
        if (!outputPath || *outputPath == "-") {
            return write(std::string_view(encoded.bytes.constData(),
                                          static_cast<std::size_t>(encoded.bytes.size())))
                       ? kExitDone
                       : kExitFailure;
        }
        const QString path = QFile::decodeName(outputPath->c_str());
        const platform::SaveResult saved = files_.replaceFile(path, encoded.bytes);
        for (const std::string& message : SaveFailureMessages(ShownInMessage(*outputPath), saved)) {
            fail(kExitFailure, message);
        }
        return saved.saved() ? kExitDone : kExitFailure;
    }

    Terminal& terminal_;
    platform::FileOutput& files_;
    Utf8Buffer out_;
};

} // namespace

int RunCommandLine(const std::vector<std::string>& arguments, Terminal& terminal,
                   platform::FileOutput& files) {
    return Run(terminal, files)(arguments);
}

} // namespace honomitsu::command_line
