#pragma once

#include "command_line/options.h"

#include <string>
#include <string_view>
#include <vector>

namespace honomitsu::command_line {

/// Where a text came from, for messages: "line 7" of standard input, or
/// "argument 2" ($1 is 1).
std::string LineOrigin(int line);
std::string ArgumentOrigin(int argument);

/// The lines of standard input as bytes: split at LF, a CR before the LF
/// dropped, the last line counted also without its LF (and its CR dropped
/// then too). A UTF-8 byte-order mark at the very start is the file's
/// encoding mark, not a character, and is dropped. InputLines reads the
/// same lines piece by piece.
std::vector<std::string_view> SplitLines(std::string_view input);

/// Decodes the TEXT operands into texts, one entry for each operand (an
/// empty one where "-" stands for standard input); returns the error that
/// stops the run (without the leading "honomitsu: "), or an empty text.
/// Each text is made one line as the window's paste makes it
/// (text::OneLine): a trailing LF, CR LF or CR dropped, each other one a
/// space. The other characters some readers take as line ends (a vertical
/// tab, U+2028 …) stay characters, as the window's input keeps them.
std::string DecodeTextOperands(const std::vector<TextOperand>& operands,
                               std::vector<std::u16string>& texts);

} // namespace honomitsu::command_line
