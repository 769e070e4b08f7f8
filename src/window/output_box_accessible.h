#pragma once

namespace honomitsu::window {

/// Lets assistive technology read the output box: its role, its state and the
/// whole markup through the accessible Text interface. Safe to call often.
void InstallOutputBoxAccessibility();

} // namespace honomitsu::window
