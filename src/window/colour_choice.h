#pragma once

#include "generator/colour_stops.h"
#include "platform/common_dialog.h"
#include "platform/keystrokes.h"

class QWidget;

namespace honomitsu {
class GeneratorState;
}

namespace honomitsu::window {

class ClickableLabel;

/// What the colour choice may see of the window besides its swatches.
/// Form1 implements it; tests fake it.
class ColourChoiceHost {
  public:
    virtual ~ColourChoiceHost() = default;
    ColourChoiceHost(const ColourChoiceHost&) = delete;
    ColourChoiceHost& operator=(const ColourChoiceHost&) = delete;

    /// Sets the selection start of Text1 to the length of its text.
    virtual void moveText1CaretToEnd() = 0;
    /// Makes the markup again from the state: the refresh.
    virtual void refresh() = 0;
    /// The window the colour dialog belongs to.
    [[nodiscard]] virtual QWidget* dialogOwner() = 0;

  protected:
    ColourChoiceHost() = default;
};

/// The colour choice: start, end and background colour through the colour
/// dialog of CommonDialog1, shown in the swatches Label4, Label5 and Label7.
/// A click on a swatch runs its command; the menu items 開始色 and 終了色
/// are wired by the window.
class ColourChoice {
  public:
    struct Swatches {
        ClickableLabel& Label4; // start colour
        ClickableLabel& Label5; // end colour
        ClickableLabel& Label7; // background colour
    };
    struct Services {
        platform::CommonDialog& commonDialog;
        platform::Keystrokes& keystrokes;
    };

    ColourChoice(GeneratorState& state, ColourChoiceHost& host, Swatches swatches,
                 Services services);
    ColourChoice(const ColourChoice&) = delete; // the swatches' clicks point here
    ColourChoice& operator=(const ColourChoice&) = delete;

    void StartColour_Click(); // 開始色
    void EndColour_Click();   // 終了色
    /// グラデーション…: the stops dialog, applied as the user works, undone
    /// by Cancel.
    void Gradient_Click();
    /// 色の入れ替え: the stops reversed.
    void SwapColours_Click();
    void Label4_Click();
    void Label5_Click();
    void Label7_Click();
    /// Shows the colour dialog and splits its Color into HexDigits and
    /// PickedHex; false, with nothing changed, when the user cancelled.
    bool PickColor();

  private:
    /// One colour command: the dialog on preset, the choice into role and swatch.
    void runColourCommand(int preset, int role, ClickableLabel& swatch);
    /// Sets the stops, shows the start and the end in their swatches as a
    /// colour choice does, and refreshes.
    void applyStops(const ColourStops& stops);

    GeneratorState& state_;
    ColourChoiceHost& host_;
    Swatches swatches_;
    Services services_;
};

} // namespace honomitsu::window
