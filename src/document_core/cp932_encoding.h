#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace honomitsu {

/// The bytes of a text in code page 932, or why it could not be converted.
struct EncodedText {
    QByteArray bytes;
    /// The ICU call that failed and its status ("ucnv_open: U_FILE_ACCESS_ERROR"),
    /// for a front end to word; empty when the conversion worked.
    QString error;
};

/// Encodes text as Shift_JIS in Microsoft's code page 932 form (ICU's
/// "windows-31j"). A character the code page lacks, such as an emoji, becomes
/// a decimal character reference ("&#128512;") so that the page still shows it,
/// and so does one that would read back as another character (U+F86F);
/// a lone surrogate, which names no character, becomes "&#65533;" (U+FFFD).
EncodedText EncodeCp932(const std::u16string& text);

} // namespace honomitsu
