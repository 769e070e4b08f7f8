#pragma once

#include <QObject>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace honomitsu {
class GeneratorState;
}

namespace honomitsu::window {

class ClickableLabel;

/// What the input handlers may see of the window besides their controls: the
/// refresh and the backgrounds of the preview strip. Form1 implements it;
/// tests fake it.
class InputHandlersHost {
  public:
    virtual ~InputHandlersHost() = default;
    InputHandlersHost(const InputHandlersHost&) = delete;
    InputHandlersHost& operator=(const InputHandlersHost&) = delete;

    /// Makes the markup again from the state: the refresh.
    virtual void refresh() = 0;
    /// Gives every preview cell the button face behind it.
    virtual void clearPreviewBackgrounds() = 0;

  protected:
    InputHandlersHost() = default;
};

/// The handlers of the input controls: Text1, Text3, Check1(1..4), Check2,
/// Combo1, Check3 and Option1(1..2). Each records the change in the state,
/// adjusts the controls that follow it and has the markup made again.
///
/// It wires its controls' events itself, so that a program change of a
/// control runs that control's handler at once, nested inside the handler
/// that made the change, as a user's change would; several handlers get
/// their refresh that way.
class InputHandlers final : public QObject {
  public:
    struct Controls {
        QLineEdit& Text1;
        QLineEdit& Text3;
        std::array<QCheckBox*, 4> Check1;
        QCheckBox& Check2;
        QComboBox& Combo1;
        QCheckBox& Check3;
        std::array<QRadioButton*, 2> Option1;
        QButtonGroup& Option1Group;
        ClickableLabel& Label7;
    };

    InputHandlers(GeneratorState& state, InputHandlersHost& host, Controls controls);

    void Text1_Change();
    void Text3_Change();
    void Check1_Click(int index);
    void Check2_Click();
    void Combo1_Click();
    void Check3_Click();
    void Option1_Click(int index);

  private:
    void connectControls();
    /// Makes the chosen mode button the group's only tab stop.
    void followChosenMode();
    void moveCaretToEnd();

    GeneratorState& state_;
    InputHandlersHost& host_;
    Controls ui_;
};

} // namespace honomitsu::window
