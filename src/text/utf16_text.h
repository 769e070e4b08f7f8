#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace honomitsu::text {

/// A QString holding exactly these UTF-16 units. QString::fromStdU16String
/// and QString::fromUtf16 take a U+FEFF or U+FFFE in front for a byte-order
/// mark: they drop it, or swap the bytes of every unit after it, which would
/// change a user's text that happens to start with one.
inline QString QStringOf(std::u16string_view units) {
    return QString(reinterpret_cast<const QChar*>(units.data()),
                   static_cast<qsizetype>(units.size()));
}

/// The UTF-16 units of a QString, without a copy.
inline std::u16string_view UnitsOf(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.constData()),
            static_cast<std::size_t>(text.size())};
}

} // namespace honomitsu::text
