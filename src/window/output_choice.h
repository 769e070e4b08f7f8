#pragma once

#include "generator/output_format.h"

#include <QString>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace honomitsu {
class GeneratorState;
}

namespace honomitsu::window {

class ClickableLabel;

/// What the output choice may see of the window besides the controls it
/// gates: the refresh. Form1 implements it; tests fake it.
class OutputChoiceHost {
  public:
    virtual ~OutputChoiceHost() = default;
    OutputChoiceHost(const OutputChoiceHost&) = delete;
    OutputChoiceHost& operator=(const OutputChoiceHost&) = delete;

    /// Makes the markup again from the state: the refresh.
    virtual void refresh() = 0;

  protected:
    OutputChoiceHost() = default;
};

/// The commands of the menu "出力(&O)": the format the output is written in
/// and the two switches that shorten it. A control whose switch the chosen
/// format cannot say is disabled, with a tool tip that says why, and keeps
/// its setting: the generator leaves out what the format lacks, and the
/// setting counts again once a format that has it is chosen.
class OutputChoice {
  public:
    /// The controls of the size, the link and the background switches.
    struct Controls {
        QComboBox& Combo1;
        QCheckBox& Check2;
        QLineEdit& Text3;
        QCheckBox& Check3;
        std::array<QRadioButton*, 2> Option1;
        QGroupBox& Frame2; // holds Label7, which is greyed with it
        ClickableLabel& Label7;
    };

    OutputChoice(GeneratorState& state, OutputChoiceHost& host, Controls controls);

    /// Writes the output in format from now on.
    void chooseFormat(OutputFormat format);
    /// Spaces untagged: each keeps its step but gets no colour of its own.
    void setBareSpaces(bool on);
    /// Neighbours of the same colour share one tag.
    void setMerge(bool on);

  private:
    /// A control as the layout made it: its own tool tip and description,
    /// which come back when the format can say its switch again.
    struct Gated {
        QWidget* widget;
        QString toolTip;
        QString description;
    };
    struct Group {
        bool FormatTraits::*expressed;
        const char16_t* what; // in the tool tip: "<format>では<what>を書けません"
        std::vector<Gated> controls;
    };

    void followFormat();
    void gate(Group& group, bool expressed, const QString& reason);

    GeneratorState& state_;
    OutputChoiceHost& host_;
    Controls ui_;
    std::array<Group, 3> groups_;
};

/// The name of a window format as its menu item and tool tips say it.
[[nodiscard]] QString FormatDisplayName(OutputFormat format);

} // namespace honomitsu::window
