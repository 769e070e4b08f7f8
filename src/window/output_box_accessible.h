#pragma once

#include <QString>

namespace honomitsu::window {

class OutputBox;

/// Lets assistive technology read the output box: its role, its state and the
/// whole markup through the accessible Text interface. Safe to call often.
void InstallOutputBoxAccessibility();

/// Tells assistive technology how the box's text changed from before to
/// after: only what differs, as a few removes and inserts (TextEditsBetween),
/// so that a switch toggled sends its own tags and not the markup twice.
void AnnounceTextChange(OutputBox* box, const QString& before, const QString& after);

/// Offsets as assistive technology counts them: in characters (code points),
/// where a QString counts UTF-16 units and an emoji takes two. The number of
/// characters in the first units of text, and the units of its first
/// characters (the whole text's, past its end).
int CharactersIn(QStringView text, qsizetype units);
qsizetype UnitsOf(QStringView text, int characters);

} // namespace honomitsu::window
