#pragma once

#include "command_line/options.h"
#include "command_line/terminal.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace honomitsu::command_line {

/// One text to make markup of, and where it came from for messages: line
/// `line` of standard input, or argument `argument` ($1 is 1).
struct InputText {
    std::u16string_view text;
    int line = 0;
    int argument = 0;
    /// "line 7" or "argument 2".
    [[nodiscard]] std::string origin() const;
};

/// The texts, or the input error that stops the run (without the leading
/// "honomitsu: "), such as "line 3: not valid UTF-8". The texts point into
/// standard input and the arguments as decoded and held here.
struct GatheredTexts {
    std::vector<InputText> texts;
    std::string error;
    std::unique_ptr<char16_t[]> decodedInput; // room left as it is, not filled first
    std::deque<std::u16string> decodedArguments;

    GatheredTexts() = default;
    GatheredTexts(const GatheredTexts&) = delete;
    GatheredTexts& operator=(const GatheredTexts&) = delete;
};

/// The lines of standard input: split at LF, a CR before the LF dropped, the
/// last line counted also without its LF (and its CR dropped then too). A UTF-8 byte-order mark at
/// the very start is the file's encoding mark, not a character, and is dropped.
std::vector<std::string_view> SplitLines(std::string_view input);

/// Every text the run is to handle, all checked as UTF-8 before anything is
/// written, into gathered: the TEXT operands in their order, standard
/// input's lines where "-" stands (or when there is no operand). A TEXT
/// operand is one line: one with a line break is an error. With
/// firstLineOnly (--document) only standard input's first line is taken; an
/// empty input gives one empty text.
void GatherTexts(const std::vector<TextOperand>& operands, Terminal& terminal, bool firstLineOnly,
                 GatheredTexts& gathered);

} // namespace honomitsu::command_line
