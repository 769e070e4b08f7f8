#include "command_line/input_texts.h"

#include "command_line/utf8.h"

#include <cstring>

namespace honomitsu::command_line {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How many lines forEachLine finds: counting them first, the list of texts
// takes its room once instead of moving to larger room again and again.
std::size_t lineCount(std::string_view input) {
    std::size_t count = 0;
    const char* at = input.data();
    const char* const end = at + input.size();
    while (at < end) {
        ++count;
        const void* const lineEnd = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        if (lineEnd == nullptr) {
            break;
        }
        at = static_cast<const char*>(lineEnd) + 1;
    }
    return count;
}

std::string_view withoutByteOrderMark(std::string_view input) {
    return input.starts_with(kByteOrderMark) ? input.substr(kByteOrderMark.size()) : input;
}

// Splits input at LF, dropping a CR before it or at the very end, while add
// takes the line and says to go on. No UTF-8 sequence holds a byte 0x0A or
// 0x0D, so the lines of the bytes are the lines of the text.
template <typename Add> void forEachLine(std::string_view input, Add add) {
    using View = std::string_view;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        View line = input.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!add(line)) {
            return;
        }
        input.remove_prefix(end == View::npos ? input.size() : end + 1);
    }
}

} // namespace

std::string InputText::origin() const {
    return line > 0 ? "line " + std::to_string(line) : "argument " + std::to_string(argument);
}

std::vector<std::string_view> SplitLines(std::string_view input) {
    std::vector<std::string_view> lines;
    forEachLine(withoutByteOrderMark(input), [&](std::string_view line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

void GatherTexts(const std::vector<TextOperand>& operands, Terminal& terminal, bool firstLineOnly,
                 GatheredTexts& gathered) {
    bool inputRead = false;

    const auto addStdin = [&]() -> bool {
        if (inputRead) {
            return true; // a second "-" finds standard input at its end
        }
        inputRead = true;
        std::string input;
        std::string reason;
        const bool read = firstLineOnly ? terminal.readFirstLine(input, reason)
                                        : terminal.readInput(input, reason);
        if (!read) {
            gathered.error = "standard input: " + reason;
            return false;
        }
        std::string_view bytes = withoutByteOrderMark(input);
        if (const std::size_t end = bytes.find('\n');
            firstLineOnly && end != std::string_view::npos) {
            bytes = bytes.substr(0, end + 1);
        }
        // Each line decoded into one buffer for all of them, once: the
        // texts point into it, and a bad line is named as it is met.
        gathered.decodedInput.reset(new char16_t[bytes.size() + 1]);
        char16_t* room = gathered.decodedInput.get();
        const std::size_t textsBefore = gathered.texts.size();
        gathered.texts.reserve(textsBefore + lineCount(bytes));
        int number = 0;
        bool valid = true;
        forEachLine(bytes, [&](std::string_view line) {
            ++number;
            const std::optional<std::u16string_view> decoded = DecodeUtf8Into(line, room);
            valid = decoded.has_value();
            if (valid) {
                gathered.texts.push_back({*decoded, number, 0});
                room += decoded->size();
            }
            return valid;
        });
        if (!valid) {
            gathered.texts.resize(textsBefore);
            gathered.error = "line " + std::to_string(number) + ": not valid UTF-8";
            return false;
        }
        if (firstLineOnly && number == 0) {
            gathered.texts.push_back(
                {std::u16string_view(), 1, 0}); // an empty input is one empty line
        }
        return true;
    };

    if (operands.empty()) {
        addStdin();
        return;
    }
    for (const TextOperand& operand : operands) {
        if (operand.isStdin()) {
            if (!addStdin()) {
                return;
            }
            continue;
        }
        const InputText text{{}, 0, operand.argumentNumber};
        // The window would keep a pasted line break inside its one line of
        // markup; here it would split one TEXT's line in two.
        if (operand.bytes.find('\n') != std::string::npos) {
            gathered.error =
                text.origin() +
                ": has a line break; give each line as a text of its own or on standard input";
            return;
        }
        // Pasted into the window, the same bytes lose a byte-order mark in
        // front (Qt's decoding of the clipboard's UTF-8); so they do here.
        std::optional<std::u16string> decoded = DecodeUtf8(withoutByteOrderMark(operand.bytes));
        if (!decoded) {
            gathered.error = text.origin() + ": not valid UTF-8";
            return;
        }
        gathered.decodedArguments.push_back(std::move(*decoded));
        gathered.texts.push_back({gathered.decodedArguments.back(), 0, operand.argumentNumber});
    }
}

} // namespace honomitsu::command_line
