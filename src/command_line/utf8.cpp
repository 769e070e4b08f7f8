#include "command_line/utf8.h"

#include "generator/utf8_code_point.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace honomitsu::command_line {

std::optional<std::u16string> DecodeUtf8(std::string_view bytes) {
    std::u16string text(bytes.size() + 1, u'\0');
    const char16_t* const end = DecodeUtf8Into(bytes, text.data());
    if (end == nullptr) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

namespace {

// Writes text as UTF-8 at out, which has room for three bytes per unit;
// returns the end. Markup is mostly ASCII: with SSE2, sixteen units are
// checked and narrowed at once. In a block with other units the ASCII ones
// in front are kept from the narrowed store; a single other unit is written
// in place, with the rest of the block after it; else the rest goes one
// code point at a time. The blocks keep their stride, so the next one's
// loads need not wait for this one's result. The room of three bytes per
// unit covers the sixteen-byte stores: a block starts with at least
// sixteen units, so 48 bytes, still to come; the single unit's path, whose
// store ends at most 35 bytes on, asks for 17 units after it.
char* encode(std::u16string_view text, char* out) {
    const char16_t* in = text.data();
    const char16_t* const end = in + text.size();
#if defined(__SSE2__)
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    while (end - in >= 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8));
        const __m128i lowAscii = _mm_cmpeq_epi16(_mm_and_si128(low, nonAscii), _mm_setzero_si128());
        const __m128i highAscii =
            _mm_cmpeq_epi16(_mm_and_si128(high, nonAscii), _mm_setzero_si128());
        const auto ascii =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(lowAscii, highAscii)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
        if (ascii == 0xFFFF) {
            in += 16;
            out += 16;
            continue;
        }
        // One character of the input amid the tags is the common block: its
        // two or three bytes, then the ASCII after it narrowed again from
        // the input (read back from the store just made, it would wait for
        // that store to land). The sixteen bytes stored run past the block
        // into the next one's place, which that block writes over.
        const unsigned others = ~ascii & 0xFFFF;
        const int first = std::countr_zero(others);
        const char16_t unit = in[first];
        if ((others & (others - 1)) == 0 && (unit < 0xD800 || unit > 0xDFFF) &&
            end - in >= first + 17) {
            char* at = out + first;
            if (unit < 0x800) {
                *at++ = static_cast<char>(0xC0 | (unit >> 6));
            } else {
                *at++ = static_cast<char>(0xE0 | (unit >> 12));
                *at++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            }
            *at++ = static_cast<char>(0x80 | (unit & 0x3F));
            const char16_t* const rest = in + first + 1;
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(at),
                _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rest)),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(rest + 8))));
            out = at + (15 - first);
            in += 16;
            continue;
        }
        const char16_t* const blockEnd = in + 16;
        in += first;
        out += first;
        while (in < blockEnd) {
            EncodeUtf8CodePoint(in, end, out);
        }
    }
#endif
    while (in < end) {
        EncodeUtf8CodePoint(in, end, out);
    }
    return out;
}

// Decodes the sequence of two to four bytes at in (whose lead is not
// ASCII); false when it is ill-formed.
bool decodeSequence(const unsigned char*& in, const unsigned char* end, char16_t*& out) {
    const unsigned char lead = *in;
    const std::ptrdiff_t left = end - in;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // Three bytes: all of kana and kanji. E0 must not be overlong,
        // ED must not encode a surrogate.
        if (left < 3 || !IsUtf8Continuation(in[1]) || !IsUtf8Continuation(in[2]) ||
            (lead == 0xE0 && in[1] < 0xA0) || (lead == 0xED && in[1] > 0x9F)) {
            return false;
        }
        *out++ =
            static_cast<char16_t>(((lead & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F));
        in += 3;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        if (left < 2 || !IsUtf8Continuation(in[1])) {
            return false;
        }
        *out++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (in[1] & 0x3F));
        in += 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        // Four bytes: U+10000..U+10FFFF, a surrogate pair.
        if (left < 4 || !IsUtf8Continuation(in[1]) || !IsUtf8Continuation(in[2]) ||
            !IsUtf8Continuation(in[3]) || (lead == 0xF0 && in[1] < 0x90) ||
            (lead == 0xF4 && in[1] > 0x8F)) {
            return false;
        }
        const char32_t codePoint = ((lead & 0x07U) << 18) | ((in[1] & 0x3FU) << 12) |
                                   ((in[2] & 0x3FU) << 6) | (in[3] & 0x3FU);
        *out++ = static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        in += 4;
    } else {
        return false; // a continuation byte, C0, C1 or F5..FF
    }
    return true;
}

// Decodes well-formed UTF-8 from in to out, one unit per byte at most;
// false at the first ill-formed sequence: a stray continuation byte, a cut
// sequence, an overlong form, an encoded surrogate or a code point above
// U+10FFFF (the well-formed sequences of the Unicode standard, Table 3-7).
// A byte-order mark is the character U+FEFF here. Runs of ASCII go sixteen
// bytes at a time with SSE2.
bool decode(const unsigned char*& in, const unsigned char* end, char16_t*& out) {
    for (;;) {
#if defined(__SSE2__)
        while (end - in >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            if (_mm_movemask_epi8(bytes) != 0) {
                break;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                             _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8),
                             _mm_unpackhi_epi8(bytes, _mm_setzero_si128()));
            in += 16;
            out += 16;
        }
#endif
        // The ASCII before the next sequence, then the run of sequences
        // (a line of kana is one run), then back to the blocks.
        while (in < end && *in < 0x80) {
            *out++ = *in++;
        }
        if (in == end) {
            return true;
        }
        while (in < end && *in >= 0x80) {
            if (!decodeSequence(in, end, out)) {
                return false;
            }
        }
    }
}

} // namespace

bool IsUtf8(std::string_view bytes) {
    return DecodeUtf8(bytes).has_value();
}

char16_t* DecodeUtf8Into(std::string_view bytes, char16_t* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = in + bytes.size();
    return decode(in, end, out) ? out : nullptr;
}

void AppendUtf8(std::string& out, std::u16string_view text) {
    const std::size_t used = out.size();
    out.resize(used + 3 * text.size()); // the string's own growth keeps this cheap
    out.resize(static_cast<std::size_t>(encode(text, out.data() + used) - out.data()));
}

void Utf8Buffer::reserve(std::size_t bytes) {
    if (room_ < bytes) {
        // Without zero-filling: the pages are touched as they are written.
        std::unique_ptr<char[]> larger = std::make_unique_for_overwrite<char[]>(bytes);
        std::copy_n(bytes_.get(), used_, larger.get());
        bytes_ = std::move(larger);
        room_ = bytes;
    }
}

void Utf8Buffer::append(std::u16string_view text) {
    if (text.empty()) {
        return; // the markup of an empty line, the most common line of all
    }
    const std::size_t needed = used_ + 3 * text.size();
    if (room_ < needed) {
        reserve(std::max(needed, 2 * room_));
    }
    used_ = static_cast<std::size_t>(encode(text, bytes_.get() + used_) - bytes_.get());
}

void Utf8Buffer::appendBytes(std::string_view bytes) {
    if (room_ < used_ + bytes.size()) {
        reserve(std::max(used_ + bytes.size(), 2 * room_));
    }
    used_ = static_cast<std::size_t>(std::copy(bytes.begin(), bytes.end(), bytes_.get() + used_) -
                                     bytes_.get());
}

} // namespace honomitsu::command_line
