#include "generator/compose_output.h"

#include "generator/gradient_body.h"

#include <initializer_list>
#include <iterator>
#include <string_view>

namespace honomitsu {

namespace {

// A wrapper added later encloses every wrapper added before it. Its opening
// tag is given in pieces and put in front of OpenTags piece by piece, which
// spares a temporary string per wrapper on every keystroke.
void wrap(GeneratorState& state, std::initializer_list<std::u16string_view> openPieces,
          std::u16string_view close) {
    for (auto piece = std::rbegin(openPieces); piece != std::rend(openPieces); ++piece) {
        state.OpenTags.insert(0, *piece);
    }
    state.CloseTags += close;
}

void addWrappers(GeneratorState& state, const GeneratorHost& host) {
    constexpr std::u16string_view decorationOpen[] = {u"<b>", u"<i>", u"<u>", u"<s>"};
    constexpr std::u16string_view decorationClose[] = {u"</b>", u"</i>", u"</u>", u"</s>"};
    for (int slot = kBoldSlot; slot <= kStrikeSlot; ++slot) {
        if (state.StyleFlags(slot) == 1) {
            wrap(state, {decorationOpen[slot - 1]}, decorationClose[slot - 1]);
        }
    }

    if (state.StyleFlags(kSizeSlot) == 1) {
        wrap(state, {u"<font size=\"", state.SizeText, u"\">"}, u"</font>");
    }

    if (state.StyleFlags(kBackgroundSlot) == 1 &&
        state.StyleFlags(kBackgroundModeSlot) == kFixedBackground) {
        const std::u16string caption = host.backgroundCaption();
        const std::u16string_view colour =
            caption == kBackgroundCaptionUnpicked ? std::u16string_view(u"000000") : caption;
        wrap(state, {u"<span style=\"background:#", colour, u"\">"}, u"</span>");
    }

    if (state.StyleFlags(kLinkSlot) == 1) {
        const std::u16string link = host.linkText();
        if (!link.empty()) {
            wrap(state, {u"<a href=\"", link, u"\">"}, u"</a>");
        }
    }
}

} // namespace

void ComposeOutput(GeneratorState& state, GeneratorHost& host) {
    state.OpenTags.clear();
    state.CloseTags.clear();
    state.OutputText.clear();
    if (state.TextLength != 0) {
        addWrappers(state, host);
    }
    state.OutputText.reserve(state.OpenTags.size() + state.GradientBody.size() +
                             state.CloseTags.size());
    state.OutputText += state.OpenTags;
    state.OutputText += state.GradientBody;
    state.OutputText += state.CloseTags;
    host.outputStep(state.OutputText);
}

void Refresh(GeneratorState& state, GeneratorHost& host) {
    BuildGradientBody(state, host);
    ComposeOutput(state, host);
}

} // namespace honomitsu
