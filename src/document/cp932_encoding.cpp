#include "document/cp932_encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/utf16.h>

#include <memory>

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

QString Failure(const char* step, UErrorCode status) {
    return QStringLiteral("Shift_JIS への変換に失敗しました (%1: %2)")
        .arg(QString::fromLatin1(step), QString::fromLatin1(u_errorName(status)));
}

} // namespace

EncodedText EncodeCp932(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const Converter converter(ucnv_open("windows-31j", &status));
    if (U_FAILURE(status)) {
        return {{}, Failure("ucnv_open", status)};
    }
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_ESCAPE, UCNV_ESCAPE_XML_DEC,
                          nullptr, nullptr, &status);
    if (U_FAILURE(status)) {
        return {{}, Failure("ucnv_setFromUCallBack", status)};
    }

    const std::u16string clean = WithoutLoneSurrogates(text);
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
    return {bytes, {}};
}

} // namespace honomitsu
