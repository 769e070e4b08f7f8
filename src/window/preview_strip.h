#pragma once

#include <array>

namespace honomitsu {
class GeneratorState;
}

namespace honomitsu::window {

class PreviewCell;

/// The strip of 30 cells under the output box: the first 30 characters in
/// their colours, decorations and background. It reads the state, empties
/// the character table beyond the text and writes only its own cells; it
/// calls nothing back, so it needs no host.
class PreviewStrip {
  public:
    /// Label6(1..30). The array is the window's own: cells 2..30 appear in
    /// it when start-up makes them, and a cell not yet made is passed over.
    using Cells = std::array<PreviewCell*, 30>;

    PreviewStrip(GeneratorState& state, const Cells& cells) : state_(state), cells_(cells) {}

    /// First half of the output step: each cell shows its character in its
    /// colour, with the decorations and the background that are switched on.
    void RefreshPreviewStrip();

    /// Gives every cell the button face behind it, as switching the
    /// background off does; a refresh while it is off leaves them alone.
    void clearBackgrounds();

  private:
    GeneratorState& state_;
    const Cells& cells_;
};

} // namespace honomitsu::window
