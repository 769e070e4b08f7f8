#pragma once

#include <QString>
#include <string_view>

namespace honomitsu::platform {

/// The encodings in which X11 programs hand over text, named by the type of
/// their answer.
enum class X11TextEncoding {
    Utf8,         ///< UTF8_STRING
    Latin1,       ///< STRING, the oldest form
    CompoundText, ///< COMPOUND_TEXT: ISO 2022 escapes between character sets
    Unnamed,      ///< TEXT: the owner did not say; UTF-8 when the bytes are, else Latin-1
};

/// The text that bytes of the given encoding spell. Bytes that are no valid
/// text of it become U+FFFD, as Qt's own decoders make them. whole is false
/// when bytes are only the start of the owner's text, so that a character
/// may be cut at their end.
QString DecodeX11Text(X11TextEncoding encoding, std::string_view bytes, bool whole);

} // namespace honomitsu::platform
