// The preview strip on its own: 30 cells and a state set by hand, no window.
#include "generator/generator_state.h"
#include "window/preview_cell.h"
#include "window/preview_strip.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>
#include <vector>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

// Fills a GeneratorState by hand, lets the strip carry it into 30 cell widgets, and reads text,
// ink, background and font back from them. A test sets its style switches and calls give() for the
// characters and colours; nothing reaches the cells until RefreshPreviewStrip() runs. State and
// cells are shared with the strip, so a test can change either between refreshes. Positions count
// from 1 in the tests and the state, but from 0 in the array and the vector.
QColor buttonFace() {
    return QApplication::palette().color(QPalette::Button);
}

class PreviewStripPart : public ::testing::Test {
  protected:
    PreviewStripPart() {
        // The strip member is already built when this loop runs and was given an array of null
        // pointers, so it has to look at the fixture's array itself, not at a copy. The cells hang
        // on owner, which is declared first and therefore destroyed last, after the strip.
        for (window::PreviewCell*& cell : cells) {
            cell = new window::PreviewCell(&owner);
        }
    }

    /// The state as a refresh leaves it: characters and their colours.
    void give(const std::vector<std::pair<std::u16string, QColor>>& characters) {
        // Only positions 1 to TextLength are written. Whatever an earlier, longer text left beyond
        // them stays, and the refresh has to clear it.
        state.TextLength = static_cast<int>(characters.size());
        for (int k = 1; k <= state.TextLength; ++k) {
            const auto& [character, colour] = characters[static_cast<std::size_t>(k - 1)];
            state.CharTable(kCharRow, k) = character;
            state.CharChannel(kRed, k) = colour.red();
            state.CharChannel(kGreen, k) = colour.green();
            state.CharChannel(kBlue, k) = colour.blue();
        }
    }

    // k runs from 1 to 30; 0 would wrap round to a huge index.
    window::PreviewCell* cell(int k) const { return cells[static_cast<std::size_t>(k - 1)]; }

    QWidget owner;
    window::PreviewStrip::Cells cells{};
    GeneratorState state;
    window::PreviewStrip strip{state, cells};
};

TEST_F(PreviewStripPart, ShowsEachCharacterInItsColourAndEmptiesWhatLiesBeyond) {
    // An earlier, longer text left characters in the table and the cells.
    for (int k = 1; k <= 5; ++k) {
        state.CharTable(kCharRow, k).assign(1, u'x');
        cell(k)->setText(u"x"_s);
    }
    // Three entries replace five, so positions 4 and 5 still hold an x when the refresh starts.
    // The emoji is two code points in four UTF-16 units, yet counts as one entry, so TextLength is
    // 3.
    give(
        {{u"A", QColor(255, 0, 0)}, {u"👍🏽", QColor(128, 0, 128)}, {u"C", QColor(0, 0, 255)}});
    strip.RefreshPreviewStrip();

    EXPECT_EQ(cell(1)->text(), u"A"_s);
    EXPECT_EQ(cell(2)->text(), u"👍🏽"_s); // one character, however many units, in one cell
    EXPECT_EQ(cell(3)->text(), u"C"_s);
    EXPECT_EQ(cell(1)->ink(), QColor(255, 0, 0));
    EXPECT_EQ(cell(2)->ink(), QColor(128, 0, 128));
    EXPECT_EQ(cell(3)->ink(), QColor(0, 0, 255));
    for (int k = 4; k <= 30; ++k) {
        EXPECT_TRUE(cell(k)->text().isEmpty()) << "cell " << k;
        EXPECT_TRUE(state.CharTable(kCharRow, k).empty()) << "position " << k;
    }
}

struct BackgroundCase {
    const char* what;
    int mode; // 0 with the background off
    // Expected behind cell 1, and behind cell 2 as well unless the mode is inverse.
    QColor withinText;
    bool beyondIsButtonFace; // else the cells keep what they had
};

class PreviewStripBackground : public PreviewStripPart,
                               public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(PreviewStripBackground, LiesBehindTheTextOnly) {
    const BackgroundCase& c = GetParam();
    // A colour that no mode produces here, so a cell still showing it was not painted.
    const QColor earlier(1, 2, 3);
    for (window::PreviewCell* each : cells) {
        each->setBackground(earlier);
    }
    state.StyleFlags(kBackgroundSlot) = c.mode == 0 ? 0 : 1;
    state.StyleFlags(kBackgroundModeSlot) = c.mode;
    state.ColorTable(kRed, kBackgroundRole) = 10;
    state.ColorTable(kGreen, kBackgroundRole) = 20;
    state.ColorTable(kBlue, kBackgroundRole) = 30;
    give({{u"A", QColor(255, 0, 0)}, {u"B", QColor(0, 100, 255)}});
    strip.RefreshPreviewStrip();

    EXPECT_EQ(cell(1)->background(), c.withinText);
    // Inverse takes each channel from 255: B is (0, 100, 255), which gives (255, 155, 0). The
    // fixed colour is the same behind both characters.
    if (c.mode == kInverseBackground) {
        EXPECT_EQ(cell(2)->background(), QColor(255, 155, 0)); // B's own inverse
    } else {
        EXPECT_EQ(cell(2)->background(), c.withinText);
    }
    for (int k = 3; k <= 30; ++k) {
        EXPECT_EQ(cell(k)->background(), c.beyondIsButtonFace ? buttonFace() : earlier)
            << "cell " << k;
    }
}

// The "off" row repeats the test's earlier colour (1, 2, 3), because an untouched cell keeps it;
// change the two together.
INSTANTIATE_TEST_SUITE_P(
    Modes, PreviewStripBackground,
    ::testing::Values(BackgroundCase{"off", 0, QColor(1, 2, 3), false},
                      BackgroundCase{"fixed", kFixedBackground, QColor(10, 20, 30), true},
                      BackgroundCase{"inverse", kInverseBackground, QColor(0, 255, 255), true}),
    [](const ::testing::TestParamInfo<BackgroundCase>& info) {
        // Becomes part of the test's name, so it must be unique and made of letters, digits or
        // underscores.
        return std::string(info.param.what);
    });

TEST_F(PreviewStripPart, EveryCellFollowsTheDecorationSwitchesAndKeepsItsFont) {
    QFont font(u"Sans"_s);
    font.setPointSizeF(9.75);
    // The italic switch stays 0, so the refresh must take italic away, not just add what is
    // switched on.
    font.setItalic(true); // left over from an earlier refresh
    for (window::PreviewCell* each : cells) {
        each->setFont(font);
    }
    state.StyleFlags(kBoldSlot) = 1;
    state.StyleFlags(kStrikeSlot) = 1;
    give({{u"A", QColor(255, 0, 0)}});
    strip.RefreshPreviewStrip();
    for (int k = 1; k <= 30; ++k) { // the empty cells too, ready for the next character
        const QFont shown = cell(k)->font();
        EXPECT_TRUE(shown.bold()) << "cell " << k;
        EXPECT_FALSE(shown.italic()) << "cell " << k;
        EXPECT_FALSE(shown.underline()) << "cell " << k;
        EXPECT_TRUE(shown.strikeOut()) << "cell " << k;
        EXPECT_EQ(shown.family(), u"Sans"_s) << "cell " << k;
        EXPECT_DOUBLE_EQ(shown.pointSizeF(), 9.75) << "cell " << k;
    }
    // Bold goes, underline comes and strike-out stays, which shows that a second refresh starts
    // from the switches and not from the last font.
    state.StyleFlags(kBoldSlot) = 0;
    state.StyleFlags(kUnderlineSlot) = 1;
    strip.RefreshPreviewStrip();
    EXPECT_FALSE(cell(1)->font().bold());
    EXPECT_TRUE(cell(1)->font().underline());
    EXPECT_TRUE(cell(30)->font().strikeOut());
}

TEST_F(PreviewStripPart, BeforeStartUpOnlyTheFirstCellIsShown) {
    for (std::size_t i = 1; i < cells.size(); ++i) {
        // Deleting a cell also takes it off owner's list of children, so it is not deleted twice.
        // The null left in its place is what the refresh must skip.
        delete cells[i];
        cells[i] = nullptr;
    }
    give({{u"A", QColor(255, 0, 0)}, {u"B", QColor(0, 0, 255)}});
    strip.RefreshPreviewStrip();
    EXPECT_EQ(cell(1)->text(), u"A"_s);
    EXPECT_EQ(cell(1)->ink(), QColor(255, 0, 0));
    EXPECT_EQ(state.CharTable(kCharRow, 2), u"B"); // within the text: kept for the cell to come
}

TEST_F(PreviewStripPart, ClearingTheBackgroundsLeavesTheCharacters) {
    state.StyleFlags(kBackgroundSlot) = 1;
    state.StyleFlags(kBackgroundModeSlot) = kInverseBackground;
    give({{u"A", QColor(255, 0, 0)}});
    strip.RefreshPreviewStrip();
    // Stops here if no background was painted, as the clearing below would then prove nothing.
    ASSERT_EQ(cell(1)->background(), QColor(0, 255, 255));

    // The background switch is still on in the state; the call resets the cells regardless.
    strip.clearBackgrounds();
    for (int k = 1; k <= 30; ++k) {
        EXPECT_EQ(cell(k)->background(), buttonFace()) << "cell " << k;
    }
    EXPECT_EQ(cell(1)->text(), u"A"_s);
    EXPECT_EQ(cell(1)->ink(), QColor(255, 0, 0));
}

} // namespace
} // namespace honomitsu::testing
