#include "command_line/input_texts.h"

#include "command_line/utf8.h"

namespace honomitsu::command_line {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

std::vector<std::string_view> SplitLines(std::string_view input) {
    if (input.starts_with(kByteOrderMark)) {
        input.remove_prefix(kByteOrderMark.size());
    }
    std::vector<std::string_view> lines;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        if (line.ends_with('\r') && end != std::string_view::npos) {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    return lines;
}

GatheredTexts GatherTexts(const std::vector<TextOperand>& operands, Terminal& terminal, bool firstLineOnly) {
    GatheredTexts gathered;
    std::string input;
    bool inputRead = false;

    const auto addStdin = [&]() -> bool {
        if (inputRead) {
            return true; // a second "-" finds standard input at its end
        }
        inputRead = true;
        std::string reason;
        if (!terminal.readInput(input, reason)) {
            gathered.error = "standard input: " + reason;
            return false;
        }
        std::vector<std::string_view> lines = SplitLines(input);
        if (firstLineOnly) {
            lines.resize(1); // an empty input is one empty line
        }
        int number = 0;
        for (const std::string_view line : lines) {
            ++number;
            std::optional<std::u16string> text = DecodeUtf8(line);
            if (!text) {
                gathered.error = "line " + std::to_string(number) + ": not valid UTF-8";
                return false;
            }
            gathered.texts.push_back({std::move(*text), "line " + std::to_string(number)});
        }
        return true;
    };

    if (operands.empty()) {
        addStdin();
        return gathered;
    }
    for (const TextOperand& operand : operands) {
        if (operand.isStdin()) {
            if (!addStdin()) {
                return gathered;
            }
            continue;
        }
        const std::string origin = "argument " + std::to_string(operand.argumentNumber);
        std::optional<std::u16string> text = DecodeUtf8(operand.bytes);
        if (!text) {
            gathered.error = origin + ": not valid UTF-8";
            return gathered;
        }
        gathered.texts.push_back({std::move(*text), origin});
    }
    return gathered;
}

} // namespace honomitsu::command_line
