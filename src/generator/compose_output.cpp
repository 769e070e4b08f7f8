#include "generator/compose_output.h"

#include "generator/format_writer.h"
#include "generator/gradient_body.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace honomitsu {

namespace {

// One wrapper: its opening tag in pieces, and its closing tag.
struct Wrapper {
    std::array<std::u16string_view, 3> open;
    std::u16string_view close;
};

// The chosen wrappers, innermost first: a wrapper found later encloses every
// wrapper found before it. There are at most seven.
class Wrappers {
  public:
    void add(std::u16string_view open, std::u16string_view value = {},
             std::u16string_view openEnd = {}, std::u16string_view close = {}) {
        wrappers_[count_++] = {{open, value, openEnd}, close};
    }

    // OpenTags outermost first and CloseTags innermost first, each appended
    // once, instead of every opening tag inserted at the front.
    void writeTo(GeneratorState& state) const {
        for (std::size_t i = count_; i-- > 0;) {
            for (const std::u16string_view piece : wrappers_[i].open) {
                state.OpenTags += piece;
            }
        }
        for (std::size_t i = 0; i < count_; ++i) {
            state.CloseTags += wrappers_[i].close;
        }
    }

  private:
    std::array<Wrapper, 7> wrappers_{};
    std::size_t count_ = 0;
};

void addWrappers(GeneratorState& state, const GeneratorHost& host) {
    constexpr std::u16string_view decorationOpen[] = {u"<b>", u"<i>", u"<u>", u"<s>"};
    constexpr std::u16string_view decorationClose[] = {u"</b>", u"</i>", u"</u>", u"</s>"};
    Wrappers wrappers;
    for (int slot = kBoldSlot; slot <= kStrikeSlot; ++slot) {
        if (state.StyleFlags(slot) == 1) {
            wrappers.add(decorationOpen[slot - 1], {}, {}, decorationClose[slot - 1]);
        }
    }

    if (state.StyleFlags(kSizeSlot) == 1) {
        wrappers.add(u"<font size=\"", state.SizeText, u"\">", u"</font>");
    }

    // The host's texts live until the wrappers are written.
    std::u16string colour;
    if (state.StyleFlags(kBackgroundSlot) == 1 &&
        state.StyleFlags(kBackgroundModeSlot) == kFixedBackground) {
        colour = FixedBackgroundHex(host);
        wrappers.add(u"<span style=\"background:#", colour, u"\">", u"</span>");
    }

    std::u16string link;
    if (state.StyleFlags(kLinkSlot) == 1) {
        link = host.linkText();
        if (!link.empty()) {
            wrappers.add(u"<a href=\"", link, u"\">", u"</a>");
        }
    }
    wrappers.writeTo(state);
}

} // namespace

std::u16string FixedBackgroundHex(const GeneratorHost& host) {
    std::u16string caption = host.backgroundCaption();
    return caption == kBackgroundCaptionUnpicked ? std::u16string(u"000000") : caption;
}

void ComposeOutput(GeneratorState& state, GeneratorHost& host) {
    if (state.Output.format != OutputFormat::Font) {
        WriteFormattedOutput(state, host);
        host.outputStep(state.OutputText);
        return;
    }
    if (!state.Output.isPlainFont()) {
        WriteShortenedFontBody(state);
    }
    state.OpenTags.clear();
    state.CloseTags.clear();
    state.OutputText.clear();
    if (state.TextLength != 0) {
        addWrappers(state, host);
    }
    if (OutputInUtf8Pieces(state)) {
        host.outputStep(state.OutputText);
        return; // the writer of UTF-8 puts the pieces together itself
    }
    state.OutputText.reserve(state.OpenTags.size() + state.GradientBody.size() +
                             state.CloseTags.size());
    state.OutputText += state.OpenTags;
    state.OutputText += state.GradientBody;
    state.OutputText += state.CloseTags;
    host.outputStep(state.OutputText);
}

bool OutputInUtf8Pieces(const GeneratorState& state) {
    return state.Utf8Body && state.Output.format == OutputFormat::Font;
}

void Refresh(GeneratorState& state, GeneratorHost& host) {
    BuildGradientBody(state, host);
    ComposeOutput(state, host);
}

} // namespace honomitsu
