#pragma once

#include <string>

namespace honomitsu {

/// Appends a channel value 0..255 as exactly two upper-case hex digits.
inline void AppendHex2(std::u16string& text, int value) {
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    text.push_back(digits[(value >> 4) & 0xF]);
    text.push_back(digits[value & 0xF]);
}

} // namespace honomitsu
