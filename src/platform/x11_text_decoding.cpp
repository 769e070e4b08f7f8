#include "platform/x11_text_decoding.h"

#include <QStringDecoder>
#include <memory>
#include <unicode/ucnv.h>

namespace honomitsu::platform {

namespace {

// Older programs (xterm, Motif and Xaw ones) offer COMPOUND_TEXT, which
// switches between character sets with escape sequences; ICU has the
// converter X11 describes.
QString fromCompoundText(std::string_view bytes) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(
        ucnv_open("COMPOUND_TEXT", &status), &ucnv_close);
    if (U_FAILURE(status)) {
        return {};
    }
    // Each byte gives at most one UTF-16 unit; a four-byte sequence gives two.
    QString text(static_cast<qsizetype>(bytes.size()) + 1, Qt::Uninitialized);
    const auto length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(text.data()),
                                      static_cast<int32_t>(text.size()), bytes.data(),
                                      static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) {
        return {};
    }
    text.truncate(length);
    return text;
}

// An owner asked for TEXT should name the encoding it chose, but some answer
// with the type TEXT itself. Such a text is nearly always UTF-8 today; a text
// that is not valid UTF-8 is taken as Latin-1, as the oldest programs send.
QString fromUnnamed(std::string_view bytes, bool whole) {
    // Stateful when only part of the text was read, so that a sequence cut
    // off at its end does not count as an error.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        whole ? QStringDecoder::Flag::Stateless : QStringDecoder::Flag::Default);
    QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError()) {
        return text;
    }
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

QString DecodeX11Text(X11TextEncoding encoding, std::string_view bytes, bool whole) {
    const auto size = static_cast<qsizetype>(bytes.size());
    switch (encoding) {
    case X11TextEncoding::Latin1:
        return QString::fromLatin1(bytes.data(), size);
    case X11TextEncoding::CompoundText:
        return fromCompoundText(bytes);
    case X11TextEncoding::Unnamed:
        return fromUnnamed(bytes, whole);
    case X11TextEncoding::Utf8:
        break;
    }
    return QString::fromUtf8(bytes.data(), size);
}

} // namespace honomitsu::platform
