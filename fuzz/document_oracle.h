#pragma once

#include <QByteArray>
#include <string>

namespace honomitsu::fuzz {

/// Checks the bytes of a saved document against the title and the content
/// that went into it: they decode as code page 932 without a single invalid
/// sequence; every character the code page holds comes back as itself and
/// every other one from its "&#N;" reference (a lone surrogate as U+FFFD's);
/// the fixed texts stand around them; nothing follows "</html>". Aborts on a
/// broken invariant.
void CheckSavedDocument(const std::u16string& docHead, const std::u16string& title,
                        const std::u16string& content, const QByteArray& bytes);

} // namespace honomitsu::fuzz
