// The expectations of the generator fuzzer, each built from the input and
// never by searching the output: the user's text may itself hold "<font" or
// "</span>".
#include "fuzz_check.h"
#include "generator/compose_output.h"
#include "generator_round.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace honomitsu::fuzz {

namespace {

// Recomputes from a round what a refresh must have produced and aborts on the first difference.
// The per-position pass comes first: it derives channel values, colours and tags from the round,
// joins the tags into the expected body, and compares whatever the refresh must leave alone with
// the earlier state. The output pass then builds the wrappers from the switches and can use the
// state's own body and tags as building blocks, because they have been checked by then.
bool isHexColourText(const std::u16string& text) {
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char16_t c) {
               return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
           });
}

// Needs n of at least 2, since it divides by n - 1. The result is narrowed to float because it is
// compared exactly with the stored step.
float expectedStep(int start, int end, int n) {
    return static_cast<float>(static_cast<double>(end - start) / static_cast<double>(n - 1));
}

// Computed apart from the generator's own rounding helper: std::nearbyint in
// the default IEEE mode rounds halves to the even neighbour.
int expectedValue(int start, int end, int n, int p) {
    // A single position has no step to take, so it shows the start colour whatever the end is.
    if (n == 1) {
        return start;
    }
    // Halves show the rounding: 0 to 5 over three positions steps by 2.5, so position 2 gives 2,
    // while 0 to 255 gives 127.5 there and so 128.
    return static_cast<int>(std::nearbyint(static_cast<double>(start) +
                                           static_cast<double>(expectedStep(start, end, n)) *
                                               static_cast<double>(p - 1)));
}

// The wrappers as the options ask for them, innermost first.
std::vector<std::pair<std::u16string, std::u16string>>
expectedWrappers(const GeneratorRound& round) {
    std::vector<std::pair<std::u16string, std::u16string>> wrappers;
    // Without text no wrapper is expected, even with every switch on.
    if (round.positions.empty()) {
        return wrappers;
    }
    // Slots count from 1, so the empty name only fills index 0.
    const char16_t* names[] = {u"", u"b", u"i", u"u", u"s"};
    for (int slot = kBoldSlot; slot <= kStrikeSlot; ++slot) {
        if (round.flags[slot] == 1) {
            wrappers.emplace_back(u"<" + std::u16string(names[slot]) + u">",
                                  u"</" + std::u16string(names[slot]) + u">");
        }
    }
    if (round.flags[kSizeSlot] == 1) {
        wrappers.emplace_back(u"<font size=\"" + round.sizeText + u"\">", u"</font>");
    }
    if (round.flags[kBackgroundSlot] == 1 && round.flags[kBackgroundModeSlot] == kFixedBackground) {
        // An unpicked caption stands for black; other text is expected verbatim, hex digits or
        // not.
        const std::u16string colour =
            SameText(round.caption, kBackgroundCaptionUnpicked) ? u"000000" : round.caption;
        wrappers.emplace_back(u"<span style=\"background:#" + colour + u"\">", u"</span>");
    }
    // A link switched on with an empty address adds no wrapper.
    if (round.flags[kLinkSlot] == 1 && !round.link.empty()) {
        wrappers.emplace_back(u"<a href=\"" + round.link + u"\">", u"</a>");
    }
    return wrappers;
}

void checkPositions(const GeneratorRound& round, const GeneratorState& state,
                    const GeneratorState& before) {
    const int n = static_cast<int>(round.positions.size());
    const bool inverse =
        round.flags[kBackgroundSlot] == 1 && round.flags[kBackgroundModeSlot] == kInverseBackground;
    std::u16string body;
    for (int p = 1; p <= n; ++p) {
        int value[kBlue + 1] = {};
        for (int c = kRed; c <= kBlue; ++c) {
            value[c] = state.CharChannel(c, p);
            FUZZ_CHECK(value[c] == expectedValue(round.start[c], round.end[c], n, p));
            // Rounding may not carry a channel outside its two end values, whichever of them is
            // larger.
            FUZZ_CHECK(value[c] >= std::min(round.start[c], round.end[c]));
            FUZZ_CHECK(value[c] <= std::max(round.start[c], round.end[c]));
            if (p == 1) {
                FUZZ_CHECK(value[c] == round.start[c]);
            }
            // The last position must land exactly on the end colour despite the float step; a lone
            // position is left out because it keeps the start.
            if (p == n && n >= 2) {
                FUZZ_CHECK(value[c] == round.end[c]);
            }
        }
        const std::u16string& colour = state.CharTable(kColourRow, p);
        const std::u16string& inverseColour = state.CharTable(kInverseRow, p);
        FUZZ_CHECK(isHexColourText(colour));
        FUZZ_CHECK(isHexColourText(inverseColour));
        FUZZ_CHECK(SameText(colour, HexColourText(value[kRed], value[kGreen], value[kBlue])));
        // The inverse is the complement of each channel: FF8000 gives 007FFF.
        FUZZ_CHECK(SameText(inverseColour, HexColourText(255 - value[kRed], 255 - value[kGreen],
                                                         255 - value[kBlue])));

        const std::u16string& character = round.positions[static_cast<std::size_t>(p - 1)];
        std::u16string tag = u"<font color=\"#" + colour;
        if (inverse) {
            tag += u"\" style=\"background:#" + inverseColour;
        }
        // The character goes in unescaped, so markup in the user's text passes through as it is.
        tag += u"\">" + character + u"</font>";
        FUZZ_CHECK(SameText(state.CharTable(kTagRow, p), tag));
        FUZZ_CHECK(SameText(state.CharTable(kCharRow, p), character));
        body += tag;
    }
    // One tag per position, in position order, nothing in between.
    FUZZ_CHECK(SameText(state.GradientBody, body));

    // Positions beyond the text keep what an earlier, longer text left; with
    // no text nothing is touched at all.
    for (int p = n + 1; p <= kMaxPositions; ++p) {
        for (int row = kCharRow; row <= kInverseRow; ++row) {
            FUZZ_CHECK(SameText(state.CharTable(row, p), before.CharTable(row, p)));
        }
        for (int c = kRed; c <= kBlue; ++c) {
            FUZZ_CHECK(state.CharChannel(c, p) == before.CharChannel(c, p));
        }
    }
    for (int c = kRed; c <= kBlue; ++c) {
        // Fewer than two positions give no new step, so the one from the earlier state must still
        // be there.
        const float step =
            n >= 2 ? expectedStep(round.start[c], round.end[c], n) : before.ChannelStep(c);
        FUZZ_CHECK(state.ChannelStep(c) == step);
    }
}

void checkOutput(const GeneratorRound& round, const GeneratorState& state, const HostRecord& host,
                 int stepsBefore) {
    const bool empty = round.positions.empty();
    FUZZ_CHECK(host.outputEnabled == !empty);
    // The host's counter runs on across rounds, so one refresh must raise it by exactly one.
    FUZZ_CHECK(host.outputSteps == stepsBefore + 1);

    // Each wrapper encloses the ones added before it: the opening tags read
    // outermost first, the closing tags innermost first.
    std::u16string open;
    std::u16string close;
    for (const auto& [openTag, closeTag] : expectedWrappers(round)) {
        // With bold and link on, bold comes first in the list, so the link's opening tag ends up
        // before bold's and its closing tag after.
        open.insert(0, openTag);
        close += closeTag;
    }
    FUZZ_CHECK(SameText(state.OpenTags, open));
    FUZZ_CHECK(SameText(state.CloseTags, close));
    FUZZ_CHECK(SameText(state.OutputText, state.OpenTags + state.GradientBody + state.CloseTags));
    FUZZ_CHECK(SameText(host.shownOutput, state.OutputText));
    if (empty) {
        FUZZ_CHECK(state.GradientBody.empty() && state.OutputText.empty());
    }
}

} // namespace

// The earlier state must be copied after the round's input is applied and before the refresh, or
// the comparisons of untouched cells mean nothing.
void CheckRefresh(const GeneratorRound& round, const GeneratorState& state,
                  const GeneratorState& before, const HostRecord& host, int stepsBefore) {
    checkPositions(round, state, before);
    checkOutput(round, state, host, stepsBefore);
}

} // namespace honomitsu::fuzz
