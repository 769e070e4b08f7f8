#pragma once

// The window's words for a save that failed, in Japanese.
#include "platform_files/save_result.h"

#include <QString>

namespace honomitsu {

/// The reason shown under the file's name in the save's message box; more
/// than one line where the old content was left in a copy.
QString SaveFailureText(const platform::SaveResult& result);

/// The reason for a document that could not be converted to Shift_JIS;
/// failedCall is EncodedText::error.
QString EncodingFailureText(const QString& failedCall);

} // namespace honomitsu
