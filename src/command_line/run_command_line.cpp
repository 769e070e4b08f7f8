#include "command_line/run_command_line.h"

#include "command_line/headless_markup.h"
#include "command_line/help_texts.h"
#include "command_line/input_texts.h"
#include "command_line/options.h"
#include "command_line/save_failure_messages.h"
#include "command_line/utf8.h"
#include "document/cp932_encoding.h"
#include "document/document_texts.h"
#include "generator/version_text.h"
#include "window/input_characters.h"

#include <QFile>

namespace honomitsu::command_line {

namespace {

// Output is gathered and written in pieces of about this size.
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
        // UTF-8, as the options checked it.
        const std::u16string title = DecodeUtf8(options.title.value_or("")).value_or(u"");
        const bool document = options.command == Command::Document;
        GatheredTexts gathered;
        GatherTexts(options.texts, terminal_, document, gathered);
        if (!gathered.error.empty()) {
            return fail(kExitFailure, gathered.error);
        }
        HeadlessMarkup markup(options);
        return document ? writeDocument(markup, gathered.texts.front(), title, options.outputPath)
                        : printMarkup(markup, gathered.texts);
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

    // A text longer than the input holds is cut as the paste cuts it.
    void warnIfCut(const InputText& input, std::u16string_view text) {
        const std::size_t kept = window::InputLimitCut(text);
        if (kept < text.size()) {
            terminal_.writeError(
                "honomitsu: " + input.origin() + ": " + std::to_string(text.size()) +
                " UTF-16 units, more than the input's " + std::to_string(window::kInputLimitUnits) +
                "; cut to the first " + std::to_string(kept) + "\n");
        }
    }

    int printMarkup(HeadlessMarkup& markup, const std::vector<InputText>& texts) {
        Utf8Buffer out;
        // A piece and a long line after it, at once: the room seldom grows.
        out.reserve(kOutputPiece + (1 << 16));
        for (const InputText& input : texts) {
            const std::u16string_view text = input.text;
            warnIfCut(input, text);
            out.append(markup.markupOf(text));
            out.push('\n');
            if (out.view().size() >= kOutputPiece) {
                if (!write(out.view())) {
                    return kExitFailure;
                }
                out.clear();
            }
        }
        return write(out.view()) ? kExitDone : kExitFailure;
    }

    // The document exactly as 新規保存 writes it: the start-up's fixed texts,
    // the title as typed at the prompt, the output box's markup as content.
    int writeDocument(HeadlessMarkup& markup, const InputText& input, const std::u16string& title,
                      const std::optional<std::string>& outputPath) {
        const std::u16string_view text = input.text;
        warnIfCut(input, text);
        GeneratorState& state = markup.state();
        state.VersionText = ProgramVersionText();
        BuildDocumentTexts(state);
        state.DocContent = markup.markupOf(text);
        state.TitleLine = MakeTitleLine(title);
        const EncodedText encoded = EncodeCp932(ComposeDocument(state));
        if (!encoded.error.isEmpty()) {
            return fail(kExitFailure, EncodingFailureMessage(encoded.error));
        }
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
};

} // namespace

int RunCommandLine(const std::vector<std::string>& arguments, Terminal& terminal,
                   platform::FileOutput& files) {
    return Run(terminal, files)(arguments);
}

} // namespace honomitsu::command_line
