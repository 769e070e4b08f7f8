// The グラデーション dialog's stops as typed: what reads whole, and the
// fault each bad draft is refused for.
#include "window/stops_draft.h"

#include <gtest/gtest.h>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;
using window::DraftOf;
using window::PercentageText;
using window::ReadDraft;
using window::StopsDraft;

// Only the middle stops have positions: with the two fixed ends, three colours go with one
// position, and the four-colour drafts further down carry two.
StopsDraft ThreeStops(const QString& middleColour, const QString& position) {
    return {
        {u"FF0000"_s, middleColour, u"0000FF"_s}, {position}, MixSpace::Rgb, HueDirection::Shorter};
}

// Positions are read as whole hundredths of a percent, so "12.5" must give 1250 and "0.05" must
// give 5. An empty position gives no value at all, which is distinct from a typed "0".
TEST(StopsDraft, GoodDraftsReadAsTheirStops) {
    struct Case {
        QString colour;
        QString position;
        Rgb middle;
        std::optional<int> hundredths;
    };
    const Case cases[] = {
        {u"00ff00"_s, u"30"_s, {0, 255, 0}, 3000},
        {u"#00FF00"_s, u"12.5"_s, {0, 255, 0}, 1250},
        {u" 0a0B0c "_s, u" 0.05 "_s, {10, 11, 12}, 5},
        {u"808080"_s, u""_s, {128, 128, 128}, std::nullopt},
        {u"808080"_s, u"0"_s, {128, 128, 128}, 0},
        {u"808080"_s, u"100"_s, {128, 128, 128}, kWholeRun},
        // Typed with a Japanese input method in full-width mode.
        {u"００ｆｆ００"_s, u"５０"_s, {0, 255, 0}, 5000},
        {u"＃００ＦＦ００　"_s, u"　１２．５"_s, {0, 255, 0}, 1250},
    };
    for (const Case& c : cases) {
        const window::DraftReading reading = ReadDraft(ThreeStops(c.colour, c.position));
        // An assertion that stops the test, because the lines after it dereference the optional;
        // the size check below guards the index in the same way.
        ASSERT_TRUE(reading.stops) << reading.error.toStdString();
        EXPECT_TRUE(reading.error.isEmpty());
        ASSERT_EQ(reading.stops->mix.middle.size(), 1U);
        EXPECT_EQ(reading.stops->mix.middle[0], (MiddleStop{c.middle, c.hundredths}))
            << c.colour.toStdString() << " " << c.position.toStdString();
        EXPECT_EQ(reading.stops->start, (Rgb{255, 0, 0}));
        EXPECT_EQ(reading.stops->end, (Rgb{0, 0, 255}));
    }
}

TEST(StopsDraft, BadDraftsNameTheStopAndTheValue) {
    struct Case {
        StopsDraft draft;
        QString words; // what the message must quote
    };
    // Several drafts would get past a lenient number parser: a signed "+0FF00" is valid hex to
    // many, and "1e2" is 100 in exponent form. Full-width digits are accepted in the test above,
    // but Arabic-Indic and circled ones are refused here. "12.345" is finer than a hundredth, and
    // "100.01" would be 10001 hundredths, just past the end. The message must quote the value as
    // typed, full-width characters included.
    const Case cases[] = {
        {ThreeStops(u"00FF0"_s, u""_s), u"中間色 1の色「00FF0」"_s},
        {ThreeStops(u"00FF0G"_s, u""_s), u"中間色 1の色「00FF0G」"_s},
        {ThreeStops(u"+0FF00"_s, u""_s), u"中間色 1の色「+0FF00」"_s},
        {ThreeStops(u"٠٠FF00"_s, u""_s), u"中間色 1の色「٠٠FF00」"_s},
        {ThreeStops(u"00FF00"_s, u"①"_s), u"中間色 1の位置「①」"_s},
        {ThreeStops(u"00FF00"_s, u"５０％"_s), u"中間色 1の位置「５０％」"_s},
        {{{u""_s, u"0000FF"_s}, {}, MixSpace::Rgb, HueDirection::Shorter}, u"開始色の色「」"_s},
        {{{u"FF0000"_s, u"blue"_s}, {}, MixSpace::Rgb, HueDirection::Shorter},
         u"終了色の色「blue」"_s},
        {ThreeStops(u"00FF00"_s, u"100.01"_s), u"中間色 1の位置「100.01」"_s},
        {ThreeStops(u"00FF00"_s, u"-1"_s), u"中間色 1の位置「-1」"_s},
        {ThreeStops(u"00FF00"_s, u"1e2"_s), u"中間色 1の位置「1e2」"_s},
        {ThreeStops(u"00FF00"_s, u"12.345"_s), u"中間色 1の位置「12.345」"_s},
        {ThreeStops(u"00FF00"_s, u"50%"_s), u"中間色 1の位置「50%」"_s},
        {{{u"FF0000"_s, u"00FF00"_s, u"FFFF00"_s, u"0000FF"_s},
          {u"60"_s, u"40"_s},
          MixSpace::Oklch,
          HueDirection::Longer},
         u"中間色 2の位置 40% が前の色の位置より小さく"_s},
        {{{u"FF0000"_s, u"00FF00"_s, u"FFFF00"_s, u"0000FF"_s},
          {u"60"_s, u""_s},
          MixSpace::Rgb,
          HueDirection::Shorter},
         u""_s}, // a spread stop after a positioned one is fine
    };
    for (const Case& c : cases) {
        const window::DraftReading reading = ReadDraft(c.draft);
        // Empty words mark a draft that must be accepted. It needs its own branch because every
        // string contains the empty one, so the message check below would prove nothing.
        if (c.words.isEmpty()) {
            EXPECT_TRUE(reading.stops) << reading.error.toStdString();
            continue;
        }
        EXPECT_FALSE(reading.stops) << c.words.toStdString();
        EXPECT_TRUE(reading.error.contains(c.words)) << reading.error.toStdString();
    }
}

TEST(StopsDraft, StopsComeBackThroughTheirDraft) {
    ColourStops stops;
    stops.start = {1, 2, 3};
    stops.end = {250, 251, 252};
    // The values probe the formatting: 5 hundredths needs a padding zero to become "0.05", a
    // missing position must become an empty string, and 9999 keeps both decimals as "99.99".
    stops.mix.middle = {{{16, 32, 48}, 5}, {{0, 0, 0}, std::nullopt}, {{255, 255, 255}, 9999}};
    stops.mix.space = MixSpace::Hsv;
    stops.mix.hue = HueDirection::Longer;
    const StopsDraft draft = DraftOf(stops);
    // Each channel keeps its leading zero: 1, 2, 3 is written "010203", since a shorter text such
    // as "00FF0" is refused on reading.
    EXPECT_EQ(draft.colours.front(), u"010203"_s);
    EXPECT_EQ(draft.positions, (std::vector<QString>{u"0.05"_s, u""_s, u"99.99"_s}));
    const window::DraftReading reading = ReadDraft(draft);
    ASSERT_TRUE(reading.stops);
    EXPECT_EQ(*reading.stops, stops);
}

TEST(StopsDraft, PercentagesAreWrittenWithoutTrailingZeros) {
    // Only zeros after the point are dropped: 1250 gives "12.5" and 3000 loses the point too,
    // while 10000 keeps the zeros of "100".
    const std::pair<int, const char16_t*> cases[] = {
        {0, u"0"}, {5, u"0.05"}, {50, u"0.5"}, {1250, u"12.5"}, {3000, u"30"}, {10000, u"100"}};
    for (const auto& [hundredths, text] : cases) {
        EXPECT_EQ(PercentageText(hundredths), QString::fromUtf16(text)) << hundredths;
    }
}

} // namespace
} // namespace honomitsu::testing
