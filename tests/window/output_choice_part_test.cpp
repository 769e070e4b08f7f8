// The output choice on its own: bare controls, a state and a fake host that
// notes the output options each refresh saw.
#include "generator/generator_state.h"
#include "window/clickable_label.h"
#include "window/output_choice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <vector>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

class FakeOutputHost final : public window::OutputChoiceHost {
  public:
    explicit FakeOutputHost(const GeneratorState& state) : state_(state) {}
    void refresh() override { refreshes.push_back(state_.Output); }

    std::vector<OutputOptions> refreshes;

  private:
    const GeneratorState& state_;
};

// The controls' own texts are in place before the part is made, as the
// window's layout sets them first.
template <typename Widget>
Widget* described(Widget* widget, const QString& tip, const QString& said) {
    widget->setToolTip(tip);
    widget->setAccessibleDescription(said);
    return widget;
}

class OutputChoicePart : public ::testing::Test {
  protected:
    QWidget owner;
    QComboBox* combo1 = described(new QComboBox(&owner), QString(), u"文字サイズ"_s);
    QCheckBox* check2 = described(new QCheckBox(&owner), u"リンクをＯＮ/ＯＦＦ"_s, QString());
    QLineEdit* text3 = new QLineEdit(&owner);
    QCheckBox* check3 = new QCheckBox(&owner);
    std::array<QRadioButton*, 2> option1{new QRadioButton(&owner), new QRadioButton(&owner)};
    QGroupBox* frame2 = new QGroupBox(&owner);
    window::ClickableLabel* label7 = new window::ClickableLabel(frame2);
    GeneratorState state;
    FakeOutputHost host{state};
    window::OutputChoice choice{
        state, host, {*combo1, *check2, *text3, *check3, option1, *frame2, *label7}};
};

// Each command refreshes once with the new options in the state; the item
// that is already chosen, picked again, changes nothing and refreshes nothing.
TEST_F(OutputChoicePart, EachChangeRefreshesOnceWithTheNewOptions) {
    choice.chooseFormat(OutputFormat::Font);
    EXPECT_TRUE(host.refreshes.empty());
    choice.chooseFormat(OutputFormat::BBCode);
    choice.setBareSpaces(true);
    choice.setMerge(true);
    choice.setBareSpaces(false);
    const std::vector<OutputOptions> expected = {
        {OutputFormat::BBCode, false, false},
        {OutputFormat::BBCode, true, false},
        {OutputFormat::BBCode, true, true},
        {OutputFormat::BBCode, false, true},
    };
    ASSERT_EQ(host.refreshes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(host.refreshes[i].format, expected[i].format) << i;
        EXPECT_EQ(host.refreshes[i].bareSpaces, expected[i].bareSpaces) << i;
        EXPECT_EQ(host.refreshes[i].merge, expected[i].merge) << i;
    }
}

// The handlers own the link box's and the swatch's enabled state: the format
// gives back what they had set, not "enabled".
TEST_F(OutputChoicePart, TheLinkBoxAndTheSwatchComeBackAsTheirHandlersLeftThem) {
    struct Case {
        bool linkOn;
        bool swatchEnabled;
    };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
        check2->setChecked(c.linkOn);
        text3->setEnabled(c.linkOn);
        label7->setEnabled(c.swatchEnabled);
        choice.chooseFormat(OutputFormat::Minecraft);
        EXPECT_FALSE(text3->isEnabled());
        EXPECT_FALSE(label7->isEnabled());
        EXPECT_TRUE(label7->toolTip().contains(u"Minecraftでは背景色を書けません"_s));
        choice.chooseFormat(OutputFormat::Font);
        EXPECT_EQ(text3->isEnabled(), c.linkOn);
        EXPECT_EQ(label7->isEnabled(), c.swatchEnabled);
        EXPECT_TRUE(frame2->isEnabled());
        EXPECT_EQ(check2->toolTip(), u"リンクをＯＮ/ＯＦＦ"_s);
        EXPECT_EQ(combo1->accessibleDescription(), u"文字サイズ"_s);
    }
}

} // namespace
} // namespace honomitsu::testing
