#pragma once

#include "window/form1_controls.h"

class QMainWindow;

namespace honomitsu::window {

/// Makes the window's controls as the layout draws them: kind, place and
/// size, font, caption, tool tip and initial state, and the tab order.
class Form1Layout {
  public:
    Form1Layout(QMainWindow& form, Form1Controls& ui) : form_(form), ui_(ui) {}

    /// Every control, with cell 1 of the preview strip; the focus in Text1.
    void createControls();
    /// Start-up's cells 2..30 of the preview strip, copies of cell 1 beside it.
    void createPreviewCells();

  private:
    void setTabOrder();

    QMainWindow& form_;
    Form1Controls& ui_;
};

} // namespace honomitsu::window
