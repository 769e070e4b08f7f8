#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace honomitsu::command_line {

/// The text of UTF-8 bytes, or nothing when they are not well-formed UTF-8
/// (a stray byte, a cut sequence, an overlong form, an encoded surrogate or
/// a code point above U+10FFFF).
std::optional<std::u16string> DecodeUtf8(std::string_view bytes);

/// Appends text to out as UTF-8; an unpaired surrogate becomes U+FFFD.
void AppendUtf8(std::string& out, std::u16string_view text);

} // namespace honomitsu::command_line
