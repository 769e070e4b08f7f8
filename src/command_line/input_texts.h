#pragma once

#include "command_line/options.h"
#include "command_line/terminal.h"

#include <string>
#include <vector>

namespace honomitsu::command_line {

/// One text to make markup of, and where it came from for messages:
/// "argument 2" or "line 7" (of standard input).
struct InputText {
    std::u16string text;
    std::string origin;
};

/// The texts, or the input error that stops the run (without the leading
/// "honomitsu: "), such as "line 3: not valid UTF-8".
struct GatheredTexts {
    std::vector<InputText> texts;
    std::string error;
};

/// The lines of standard input: split at LF, a CR before the LF dropped, the
/// last line counted also without its LF. A UTF-8 byte-order mark at the very
/// start is the file's encoding mark, not a character, and is dropped.
std::vector<std::string_view> SplitLines(std::string_view input);

/// Every text the run is to handle, all checked as UTF-8 before anything is
/// written: the TEXT operands in their order, standard input's lines where
/// "-" stands (or when there is no operand). With firstLineOnly (--document)
/// only standard input's first line is taken; an empty input gives one empty text.
GatheredTexts GatherTexts(const std::vector<TextOperand>& operands, Terminal& terminal, bool firstLineOnly);

} // namespace honomitsu::command_line
