#include "document_core/cp932_encoding.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/utf16.h>

namespace honomitsu {

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A reference to a surrogate code point is not a character in HTML, so an
// unpaired half is written as the replacement character instead.
std::u16string WithoutLoneSurrogates(std::u16string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (U16_IS_LEAD(unit) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) {
            ++i;
        } else if (U16_IS_SURROGATE(unit)) {
            text[i] = u'\uFFFD';
        }
    }
    return text;
}

// Writes a character the code page lacks as its decimal reference. ICU's own
// escape callback silently drops "default ignorable" characters instead (the
// joiner inside an emoji sequence, right-to-left marks, variation selectors,
// the soft hyphen), so the saved page would lose what the user typed.
void EscapeAsReference(const void* /*context*/, UConverterFromUnicodeArgs* args,
                       const UChar* /*units*/, int32_t /*length*/, UChar32 codePoint,
                       UConverterCallbackReason reason, UErrorCode* status) {
    if (reason > UCNV_IRREGULAR) {
        return; // reset, close or clone: nothing to write
    }
    if (reason != UCNV_UNASSIGNED) {
        codePoint = 0xFFFD; // an ill-formed unit names no character
    }
    char reference[16];
    const int length =
        std::snprintf(reference, sizeof reference, "&#%d;", static_cast<int>(codePoint));
    *status = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, reference, length, 0, status);
}

// ICU's windows-31j table swaps three control codes the IBM way (U+001A is
// written as 0x7F, U+001C as 0x1A, U+007F as 0x1C). Code page 932 writes all
// of 0x00..0x7F as themselves, so the swap is undone on the bytes: none of
// the three bytes is a lead or trail byte of a double-byte character, and no
// other character is written as one of them.
void WriteAsciiAsItself(QByteArray& bytes) {
    for (char& byte : bytes) {
        switch (byte) {
        case '\x7F':
            byte = '\x1A';
            break;
        case '\x1A':
            byte = '\x1C';
            break;
        case '\x1C':
            byte = '\x7F';
            break;
        default:
            break;
        }
    }
}

bool IsPrivateUse(char32_t codePoint) {
    return (codePoint >= 0xE000 && codePoint <= 0xF8FF) || codePoint >= 0xF0000;
}

// ICU writes some private-use characters through a one-way mapping, which
// it uses for private use even with fallbacks off: U+F86F becomes 0x87 0x82,
// which reads back as U+2116 (No). A private-use character that does not come
// back as itself is written as its reference instead, like one the code page
// lacks; the check runs only for the rare private-use character.
bool RoundTrips(UConverter* converter, const char16_t* units, int32_t length) {
    UErrorCode status = U_ZERO_ERROR;
    char bytes[16];
    const int32_t written = ucnv_fromUChars(converter, bytes, sizeof bytes, units, length, &status);
    if (U_FAILURE(status)) {
        return false;
    }
    UChar back[8];
    const int32_t read = ucnv_toUChars(converter, back, 8, bytes, written, &status);
    return U_SUCCESS(status) && read == length &&
           std::char_traits<char16_t>::compare(back, units, static_cast<std::size_t>(length)) == 0;
}

std::u16string WithOneWayCharactersAsReferences(UConverter* converter, std::u16string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i];
        int32_t length = 1;
        if (U16_IS_LEAD(text[i]) && i + 1 < text.size()) {
            codePoint = U16_GET_SUPPLEMENTARY(text[i], text[i + 1]);
            length = 2;
        }
        if (IsPrivateUse(codePoint) && !RoundTrips(converter, text.data() + i, length)) {
            const std::string reference = "&#" + std::to_string(codePoint) + ";";
            text.replace(i, static_cast<std::size_t>(length),
                         std::u16string(reference.begin(), reference.end()));
            i += reference.size() - 1;
        } else {
            i += static_cast<std::size_t>(length) - 1;
        }
    }
    return text;
}

QString Failure(const char* step, UErrorCode status) {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(step),
                                        QString::fromLatin1(u_errorName(status)));
}

} // namespace

EncodedText EncodeCp932(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const Converter converter(ucnv_open("windows-31j", &status));
    if (U_FAILURE(status)) {
        return {{}, Failure("ucnv_open", status)};
    }
    ucnv_setFromUCallBack(converter.get(), EscapeAsReference, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) {
        return {{}, Failure("ucnv_setFromUCallBack", status)};
    }

    const std::u16string clean =
        WithOneWayCharactersAsReferences(converter.get(), WithoutLoneSurrogates(text));
    const UChar* source = clean.data();
    const auto length = static_cast<int32_t>(clean.size());

    // First pass measures, second pass converts into a buffer of that size.
    const int32_t needed = ucnv_fromUChars(converter.get(), nullptr, 0, source, length, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        return {{}, Failure("ucnv_fromUChars", status)};
    }
    status = U_ZERO_ERROR;
    QByteArray bytes(needed, '\0');
    ucnv_fromUChars(converter.get(), bytes.data(), needed, source, length, &status);
    // Filling the buffer exactly leaves no room for a terminator; that is fine.
    if (status == U_STRING_NOT_TERMINATED_WARNING) {
        status = U_ZERO_ERROR;
    }
    if (U_FAILURE(status)) {
        return {{}, Failure("ucnv_fromUChars", status)};
    }
    WriteAsciiAsItself(bytes);
    return {bytes, {}};
}

} // namespace honomitsu
