// The menu "出力(&O)": the format of the output, its shortening switches,
// and the controls of the switches the chosen format cannot say.
#include "window/output_choice.h"

#include "generator/generator_state.h"
#include "window/clickable_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cassert>

namespace honomitsu::window {

using namespace Qt::StringLiterals;

namespace {

std::vector<QWidget*> sizeControls(const OutputChoice::Controls& ui) {
    return {&ui.Combo1};
}

std::vector<QWidget*> linkControls(const OutputChoice::Controls& ui) {
    return {&ui.Check2, &ui.Text3};
}

std::vector<QWidget*> backgroundControls(const OutputChoice::Controls& ui) {
    return {&ui.Check3, ui.Option1[0], ui.Option1[1], &ui.Frame2, &ui.Label7};
}

} // namespace

OutputChoice::OutputChoice(GeneratorState& state, OutputChoiceHost& host, Controls controls)
    : state_(state), host_(host),
      ui_(controls), groups_{{{&FormatTraits::size, u"文字サイズ", {}},
                              {&FormatTraits::link, u"リンク", {}},
                              {&FormatTraits::background, u"背景色", {}}}} {
    const std::vector<QWidget*> members[] = {sizeControls(ui_), linkControls(ui_),
                                             backgroundControls(ui_)};
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        for (QWidget* widget : members[g]) {
            groups_[g].controls.push_back(
                {widget, widget->toolTip(), widget->accessibleDescription()});
        }
    }
}

void OutputChoice::chooseFormat(OutputFormat format) {
    assert(TraitsOf(format).window);
    if (state_.Output.format == format) {
        return; // the checked item chosen again
    }
    state_.Output.format = format;
    followFormat();
    host_.refresh();
}

void OutputChoice::setBareSpaces(bool on) {
    state_.Output.bareSpaces = on;
    host_.refresh();
}

void OutputChoice::setMerge(bool on) {
    state_.Output.merge = on;
    host_.refresh();
}

void OutputChoice::followFormat() {
    const FormatTraits& traits = TraitsOf(state_.Output.format);
    for (Group& group : groups_) {
        const QString what = QString::fromUtf16(group.what);
        gate(group, traits.*group.expressed,
             u"%1では%2を書けません。設定は残り、書ける形式に戻すと使われます。"_s.arg(
                 FormatDisplayName(traits.format), what));
    }
}

void OutputChoice::gate(Group& group, bool expressed, const QString& reason) {
    for (const Gated& gated : group.controls) {
        QWidget* widget = gated.widget;
        if (widget == &ui_.Text3) {
            // The link box follows its switch, as the Click of Check2 sets it.
            widget->setEnabled(expressed && ui_.Check2.isChecked());
        } else if (widget != &ui_.Label7) {
            // Label7's own enabled state is the background mode's; its frame
            // greys it.
            widget->setEnabled(expressed);
        }
        // A disabled control still shows its tool tip, and a screen reader
        // hears the description.
        widget->setToolTip(expressed ? gated.toolTip : reason);
        widget->setAccessibleDescription(expressed ? gated.description : reason);
    }
}

QString FormatDisplayName(OutputFormat format) {
    switch (format) {
    case OutputFormat::BBCode:
        return u"BBCode"_s;
    case OutputFormat::MiniMessage:
        return u"MiniMessage"_s;
    case OutputFormat::Minecraft:
        return u"Minecraft"_s;
    default:
        return QString::fromLatin1(TraitsOf(format).name.data(),
                                   static_cast<qsizetype>(TraitsOf(format).name.size()));
    }
}

} // namespace honomitsu::window
