#pragma once

// The command line's words, in English, for a document that could not be
// saved.
#include "platform_files/save_result.h"

#include <QString>
#include <string>
#include <vector>

namespace honomitsu::command_line {

/// The messages for a save of the file shown as shownPath that failed, one
/// per line, each still without the program's "honomitsu: " in front.
std::vector<std::string> SaveFailureMessages(const std::string& shownPath,
                                             const platform::SaveResult& result);

/// The message for a document that could not be converted to Shift_JIS;
/// failedCall is EncodedText::error.
std::string EncodingFailureMessage(const QString& failedCall);

} // namespace honomitsu::command_line
