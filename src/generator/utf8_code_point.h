#pragma once

namespace honomitsu {

/// Writes the code point at in as UTF-8 at out, which has room for four
/// bytes, and moves both past it: a surrogate pair is one code point, and
/// an unpaired surrogate, which names no character, becomes U+FFFD. The one
/// rule by which UTF-16 text becomes UTF-8, for the generator's UTF-8 body
/// and the command line's encoder alike. Byte is char, or char8_t where
/// the writer's cursor should stay in a register: a store through a char
/// may change any object, the cursor itself included, and char8_t's may not.
template <typename Byte>
inline void EncodeUtf8CodePoint(const char16_t*& in, const char16_t* end, Byte*& out) {
    char32_t codePoint = *in++;
    if (codePoint < 0x80) {
        *out++ = static_cast<Byte>(codePoint);
        return;
    }
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF && in < end && *in >= 0xDC00 && *in <= 0xDFFF) {
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (*in++ - 0xDC00);
    } else if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
        codePoint = 0xFFFD;
    }
    if (codePoint < 0x800) {
        *out++ = static_cast<Byte>(0xC0 | (codePoint >> 6));
    } else if (codePoint < 0x10000) {
        *out++ = static_cast<Byte>(0xE0 | (codePoint >> 12));
        *out++ = static_cast<Byte>(0x80 | ((codePoint >> 6) & 0x3F));
    } else {
        *out++ = static_cast<Byte>(0xF0 | (codePoint >> 18));
        *out++ = static_cast<Byte>(0x80 | ((codePoint >> 12) & 0x3F));
        *out++ = static_cast<Byte>(0x80 | ((codePoint >> 6) & 0x3F));
    }
    *out++ = static_cast<Byte>(0x80 | (codePoint & 0x3F));
}

} // namespace honomitsu
