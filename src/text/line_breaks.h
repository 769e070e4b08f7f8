#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace honomitsu::text {

/// The text as the input's one line holds it. A line break is LF, CR LF or
/// a lone CR: one at the very end is dropped (a copied line ends with
/// one), and each other one becomes one space, as a line edit shows it.
/// Only one trailing break goes: "A\n\n" is "A ". Every other character,
/// TAB and the other controls included, stays as it is.
std::u16string OneLine(std::u16string_view text);
QString OneLine(const QString& text);

/// Each line break in text made one space, none dropped: for a line whose
/// own end has already been taken off (a line of standard input, whose
/// remaining breaks can only be lone CRs).
std::u16string BreaksToSpaces(std::u16string_view text);
QString BreaksToSpaces(const QString& text);

/// Whether text holds a CR or an LF, which OneLine would change.
bool HasLineBreak(std::u16string_view text);
bool HasLineBreak(const QString& text);

/// How many units of a longer text a paste must read so that the input keeps
/// the same units as it would from the whole text. Each kept unit may come
/// from a two-unit CR LF. One more unit tells whether the last break read is
/// inside the text, where it becomes a space, or at its end, where it is
/// dropped.
constexpr int UnitsToReadForOneLine(int keptUnits) {
    return 2 * keptUnits + 1;
}

/// The pasted text as the input takes it: made one line, then cut to the
/// input's limit without parting a surrogate pair.
QString InputLineOf(const QString& pasted);

} // namespace honomitsu::text
