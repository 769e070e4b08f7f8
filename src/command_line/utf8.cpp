#include "command_line/utf8.h"

#include <QStringConverter>
#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace honomitsu::command_line {

// Reading goes through Qt's converter, strict about ill-formed input; every
// call stands alone (Stateless), and a byte-order mark is kept as the
// character it is here.
std::optional<std::u16string> DecodeUtf8(std::string_view bytes) {
    std::u16string text(bytes.size() + 1, u'\0');
    const std::optional<std::u16string_view> decoded = DecodeUtf8Into(bytes, text.data());
    if (!decoded) {
        return std::nullopt;
    }
    text.resize(decoded->size());
    return text;
}

namespace {

// Writes one code point (a pair counts as one) from in as UTF-8 at out.
void encodeCodePoint(const char16_t*& in, const char16_t* end, char*& out) {
    char32_t codePoint = *in++;
    if (codePoint < 0x80) {
        *out++ = static_cast<char>(codePoint);
        return;
    }
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF && in < end && *in >= 0xDC00 && *in <= 0xDFFF) {
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (*in++ - 0xDC00);
    } else if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
        codePoint = 0xFFFD; // an unpaired surrogate names no character
    }
    if (codePoint < 0x800) {
        *out++ = static_cast<char>(0xC0 | (codePoint >> 6));
    } else if (codePoint < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (codePoint >> 12));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (codePoint >> 18));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    }
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
}

// Writes text as UTF-8 at out, which has room for three bytes per unit;
// returns the end. Markup is mostly ASCII: with SSE2, sixteen units are
// checked and narrowed at once. In a block with other units the ASCII ones
// in front are kept from the narrowed store; a single other unit is written
// in place, with the rest of the block after it; else the rest goes one
// code point at a time. The blocks keep their stride, so the next one's
// loads need not wait for this one's result. The room of three bytes per
// unit covers the sixteen-byte stores: a block starts with at least
// sixteen units, so 48 bytes, still to come.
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
        // two or three bytes, then the ASCII after it from the narrowed block.
        const unsigned others = ~ascii & 0xFFFF;
        const int first = std::countr_zero(others);
        const char16_t unit = in[first];
        if ((others & (others - 1)) == 0 && (unit < 0xD800 || unit > 0xDFFF)) {
            alignas(16) char narrowed[32] = {}; // the load below reads past the sixteen
            _mm_store_si128(reinterpret_cast<__m128i*>(narrowed), _mm_packus_epi16(low, high));
            char* at = out + first;
            if (unit < 0x800) {
                *at++ = static_cast<char>(0xC0 | (unit >> 6));
            } else {
                *at++ = static_cast<char>(0xE0 | (unit >> 12));
                *at++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            }
            *at++ = static_cast<char>(0x80 | (unit & 0x3F));
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(at),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(narrowed + first + 1)));
            out = at + (15 - first);
            in += 16;
            continue;
        }
        const char16_t* const blockEnd = in + 16;
        in += first;
        out += first;
        while (in < blockEnd) {
            encodeCodePoint(in, end, out);
        }
    }
#endif
    while (in < end) {
        encodeCodePoint(in, end, out);
    }
    return out;
}

// Encodes text into out at used, growing out when it lacks room; returns
// the new count of used bytes.
std::size_t encodeInto(std::string& out, std::size_t used, std::u16string_view text) {
    const std::size_t needed = 3 * text.size();
    if (out.size() < used + needed) {
        out.resize(std::max(used + needed, 2 * out.size()));
    }
    return static_cast<std::size_t>(encode(text, out.data() + used) - out.data());
}

} // namespace

bool IsUtf8(std::string_view bytes) {
    // In pieces that each end after an ASCII byte (or at the end), so that
    // no sequence is parted and a large input needs little room.
    constexpr std::size_t kPiece = 1 << 16;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    std::u16string scratch;
    while (!bytes.empty()) {
        std::size_t length = std::min(kPiece, bytes.size());
        while (length < bytes.size() &&
               (static_cast<unsigned char>(bytes[length - 1]) & 0x80) != 0) {
            ++length;
        }
        const QByteArrayView piece(bytes.data(), static_cast<qsizetype>(length));
        scratch.resize(std::max(scratch.size(),
                                static_cast<std::size_t>(decoder.requiredSpace(piece.size()))));
        decoder.appendToBuffer(reinterpret_cast<QChar*>(scratch.data()), piece);
        if (decoder.hasError()) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

std::optional<std::u16string_view> DecodeUtf8Into(std::string_view bytes, char16_t* out) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    const QChar* end =
        decoder.appendToBuffer(reinterpret_cast<QChar*>(out),
                               QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return std::u16string_view(out,
                               static_cast<std::size_t>(end - reinterpret_cast<const QChar*>(out)));
}

void AppendUtf8(std::string& out, std::u16string_view text) {
    const std::size_t used = out.size();
    out.resize(used + 3 * text.size()); // the string's own growth keeps this cheap
    out.resize(static_cast<std::size_t>(encode(text, out.data() + used) - out.data()));
}

void Utf8Buffer::append(std::u16string_view text) {
    used_ = encodeInto(bytes_, used_, text);
}

} // namespace honomitsu::command_line
