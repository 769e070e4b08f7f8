#include "command_line/input_texts.h"

#include "command_line/utf8.h"
#include "text/line_breaks.h"

namespace honomitsu::command_line {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view withoutByteOrderMark(std::string_view input) {
    return input.starts_with(kByteOrderMark) ? input.substr(kByteOrderMark.size()) : input;
}

} // namespace

std::string LineOrigin(int line) {
    return "line " + std::to_string(line);
}

std::string ArgumentOrigin(int argument) {
    return "argument " + std::to_string(argument);
}

std::vector<std::string_view> SplitLines(std::string_view input) {
    std::vector<std::string_view> lines;
    input = withoutByteOrderMark(input);
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    return lines;
}

std::string DecodeTextOperands(const std::vector<TextOperand>& operands,
                               std::vector<std::u16string>& texts) {
    texts.clear();
    texts.reserve(operands.size());
    for (const TextOperand& operand : operands) {
        if (operand.isStdin()) {
            texts.emplace_back();
            continue;
        }
        // Pasted into the window, the same bytes lose a byte-order mark in
        // front (Qt's decoding of the clipboard's UTF-8); so they do here.
        std::optional<std::u16string> decoded = DecodeUtf8(withoutByteOrderMark(operand.bytes));
        if (!decoded) {
            return ArgumentOrigin(operand.argumentNumber) + ": not valid UTF-8";
        }
        // One line, as the window's paste makes the same text.
        texts.push_back(text::OneLine(*decoded));
    }
    return {};
}

} // namespace honomitsu::command_line
