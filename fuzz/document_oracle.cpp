// The document fuzzer's expectations, built character by character with a
// converter of its own that stops at the first character code page 932 lacks,
// rather than with the escaping converter under test.
#include "document_oracle.h"

#include "fuzz_check.h"

#include <array>
#include <memory>
#include <string>
#include <unicode/ucnv.h>
#include <unicode/utf16.h>

namespace honomitsu::fuzz {

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A strict windows-31j converter: an unmapped or invalid character is an
// error in either direction, never a substitute.
Converter strictConverter() {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open("windows-31j", &status));
    FUZZ_CHECK(U_SUCCESS(status));
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    FUZZ_CHECK(U_SUCCESS(status));
    return converter;
}

// For every BMP unit: what its code page 932 bytes decode back to, or
// kLacking when the code page has no bytes for it. Built once.
constexpr char32_t kLacking = 0xFFFFFFFF;
const std::array<char32_t, 0x10000>& bmpTable() {
    static const auto table = [] {
        auto result = std::make_unique<std::array<char32_t, 0x10000>>();
        const Converter converter = strictConverter();
        for (char32_t c = 0; c < 0x10000; ++c) {
            (*result)[c] = kLacking;
            if (U16_IS_SURROGATE(c)) {
                continue;
            }
            const UChar unit = static_cast<UChar>(c);
            char bytes[8];
            UErrorCode status = U_ZERO_ERROR;
            ucnv_resetFromUnicode(converter.get());
            const int32_t length =
                ucnv_fromUChars(converter.get(), bytes, sizeof bytes, &unit, 1, &status);
            if (U_FAILURE(status) || length <= 0) {
                continue;
            }
            UChar back[4];
            status = U_ZERO_ERROR;
            ucnv_resetToUnicode(converter.get());
            const int32_t units = ucnv_toUChars(converter.get(), back, 4, bytes, length, &status);
            FUZZ_CHECK(U_SUCCESS(status) && units == 1);
            // One that would read back as another character (U+F86F as No)
            // is written as its reference, like one the code page lacks.
            if (back[0] == unit) {
                (*result)[c] = back[0];
            }
        }
        return result;
    }();
    return *table;
}

// What a text must read as once its bytes are decoded again.
std::u16string expectedReading(const std::u16string& text) {
    const auto& table = bmpTable();
    std::u16string reading;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (U16_IS_LEAD(c) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) {
            c = U16_GET_SUPPLEMENTARY(c, text[i + 1]);
            ++i;
        } else if (U16_IS_SURROGATE(c)) {
            c = 0xFFFD; // a half pair names no character
        }
        if (c < 0x10000 && table[c] != kLacking) {
            reading.push_back(static_cast<char16_t>(table[c]));
        } else {
            reading += u"&#";
            for (char ch : std::to_string(static_cast<unsigned long>(c))) {
                reading.push_back(static_cast<char16_t>(ch));
            }
            reading += u";";
        }
    }
    return reading;
}

// Code page 932 reads 0x00..0x7F as themselves, also the three control codes
// ICU's table swaps; the other bytes, one or two to a character, go through
// the strict converter.
std::u16string decodeStrictly(const QByteArray& bytes) {
    const Converter converter = strictConverter();
    std::u16string text;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            text.push_back(static_cast<char16_t>(lead));
            ++i;
            continue;
        }
        const bool doubleByte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
        const qsizetype length = doubleByte ? 2 : 1;
        FUZZ_CHECK(i + length <= bytes.size()); // no lead byte cut off at the end
        UChar back[4];
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter.get());
        const int32_t units = ucnv_toUChars(converter.get(), back, 4, bytes.constData() + i,
                                            static_cast<int32_t>(length), &status);
        FUZZ_CHECK(U_SUCCESS(status) && units == 1); // not one invalid sequence
        text.push_back(back[0]);
        i += length;
    }
    return text;
}

} // namespace

void CheckSavedDocument(const std::u16string& docHead, const std::u16string& title,
                        const std::u16string& content, const QByteArray& bytes) {
    // The fixed texts are ASCII, so no pair can form across their borders.
    const std::u16string expected = expectedReading(docHead) + u"<title>" + expectedReading(title) +
                                    u"</title>\r\n</head>\r\n<body>\r\n" +
                                    expectedReading(content) + u"\r\n</body>\r\n</html>";
    FUZZ_CHECK(SameText(decodeStrictly(bytes), expected));
    FUZZ_CHECK(bytes.endsWith("\r\n</body>\r\n</html>"));
    FUZZ_CHECK(
        bytes.startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"));
}

} // namespace honomitsu::fuzz
