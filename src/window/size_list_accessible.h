#pragma once

namespace honomitsu::window {

/// Lets a screen reader call the size list Combo1 by what it is for, its
/// accessible name (文字サイズ), and read the chosen size as its value: Qt on
/// Linux gives a list's current entry as its name. Safe to call often.
void InstallSizeListAccessibility();

} // namespace honomitsu::window
