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

} // namespace honomitsu::window
