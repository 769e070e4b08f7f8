#include "generator/format_runs.h"
#include "generator/format_writer.h"

#include <array>
#include <string>
#include <string_view>

namespace honomitsu {

using namespace formats;

namespace {

// An HTML tag that gives a run of characters its colour, in pieces: the
// opening up to the colour, the inverse background's style, the rest of the
// opening, and the closing tag.
struct HtmlColourTag {
    std::u16string_view open;
    std::u16string_view inverseStyle;
    std::u16string_view close;
    std::u16string_view end;
};

constexpr HtmlColourTag kFontTag{u"<font color=\"#", u"\" style=\"background:#", u"\">",
                                 u"</font>"};
constexpr HtmlColourTag kSpanTag{u"<span style=\"color:#", u";background:#", u"\">", u"</span>"};

// Room for the tags and texts of every position, each one a run at most.
std::size_t ColourTagsRoom(const HtmlColourTag& tag, const GeneratorState& state) {
    const std::size_t perRun =
        tag.open.size() + 6 + tag.inverseStyle.size() + 6 + tag.close.size() + tag.end.size();
    return perRun * static_cast<std::size_t>(state.TextLength) + TextUnits(state);
}

// The runs of positions 1..TextLength, each coloured run in one tag; the
// inverse background, when chosen, in each tag's style. The tag is a
// template argument so that its pieces' lengths are constants: copies of
// a length known only at run time were calls to memmove, per position.
template <const HtmlColourTag& tag>
void PutColourTags(RawWriter& out, const GeneratorState& state) {
    const bool inverse = InverseBackground(state);
    ForEachRun(state, [&](int first, int last, bool coloured) {
        if (!coloured) {
            PutTexts(out, state, first, last);
            return;
        }
        const Rgb colour = ColourAt(state, first);
        out.put(tag.open);
        out.hex(colour);
        if (inverse) {
            out.put(tag.inverseStyle);
            out.hex(Inverse(colour));
        }
        out.put(tag.close);
        PutTexts(out, state, first, last);
        out.put(tag.end);
    });
}

} // namespace

// Span: HTML with CSS.

void formats::WriteSpan(GeneratorState& state, const GeneratorHost& host) {
    Wrapping wrapping;
    AddDecorations(wrapping, state, {u"<b>", u"<i>", u"<u>", u"<s>"},
                   {u"</b>", u"</i>", u"</u>", u"</s>"});
    if (On(state, kSizeSlot)) {
        wrapping.add(u"<span style=\"font-size:" + std::u16string(CssFontSize(state.SizeText)) +
                         u"\">",
                     u"</span>");
    }
    if (FixedBackground(state)) {
        wrapping.add(u"<span style=\"background:#" + FixedBackgroundHex(host) + u"\">", u"</span>");
    }
    if (const std::u16string link = LinkOf(state, host); !link.empty()) {
        wrapping.add(u"<a href=\"" + link + u"\">", u"</a>");
    }

    RawWriter out(state.OutputText, wrapping.open().size() + wrapping.close().size() +
                                        ColourTagsRoom(kSpanTag, state));
    out.put(std::u16string_view(wrapping.open()));
    PutColourTags<kSpanTag>(out, state);
    out.put(std::u16string_view(wrapping.close()));
    out.finish();
}

// BBCode.

void formats::WriteBBCode(GeneratorState& state, const GeneratorHost& host) {
    Wrapping wrapping;
    AddDecorations(wrapping, state, {u"[b]", u"[i]", u"[u]", u"[s]"},
                   {u"[/b]", u"[/i]", u"[/u]", u"[/s]"});
    if (On(state, kSizeSlot)) {
        wrapping.add(u"[size=" + state.SizeText + u"]", u"[/size]");
    }
    if (const std::u16string link = LinkOf(state, host); !link.empty()) {
        // A "]" would end the tag, a "[" starts another one to BBCode readers,
        // and a '"' is read as quoting the value and dropped: percent-encoded,
        // the address means the same.
        std::u16string address;
        for (const char16_t unit : link) {
            switch (unit) {
            case u'[':
                address += u"%5B";
                break;
            case u']':
                address += u"%5D";
                break;
            case u'"':
                address += u"%22";
                break;
            default:
                address += unit;
            }
        }
        wrapping.add(u"[url=" + address + u"]", u"[/url]");
    }

    constexpr char16_t open[] = u"[color=#";
    constexpr char16_t end[] = u"[/color]";
    const std::size_t perRun = PieceLength(open) + 6 + 1 + PieceLength(end);
    RawWriter out(state.OutputText, wrapping.open().size() + wrapping.close().size() +
                                        perRun * static_cast<std::size_t>(state.TextLength) +
                                        TextUnits(state));
    out.put(std::u16string_view(wrapping.open()));
    ForEachRun(state, [&](int first, int last, bool coloured) {
        if (!coloured) {
            PutTexts(out, state, first, last);
            return;
        }
        out.put(open);
        out.hex(ColourAt(state, first));
        out.unit(u']');
        PutTexts(out, state, first, last);
        out.put(end);
    });
    out.put(std::u16string_view(wrapping.close()));
    out.finish();
}

// MiniMessage.

namespace {

// MiniMessage reads "<" as the start of a tag and "\" as its escape.
void PutMiniMessageText(RawWriter& out, const std::u16string& text) {
    for (const char16_t unit : text) {
        if (unit == u'<' || unit == u'\\') {
            out.unit(u'\\');
        }
        out.unit(unit);
    }
}

} // namespace

void formats::WriteMiniMessage(GeneratorState& state, const GeneratorHost& host) {
    Wrapping wrapping;
    AddDecorations(wrapping, state, {u"<b>", u"<i>", u"<u>", u"<st>"},
                   {u"</b>", u"</i>", u"</u>", u"</st>"});
    if (const std::u16string link = LinkOf(state, host); !link.empty()) {
        // Inside the quoted argument "'" would end it and "\" escapes.
        std::u16string open = u"<click:open_url:'";
        for (const char16_t unit : link) {
            if (unit == u'\'' || unit == u'\\') {
                open += u'\\';
            }
            open += unit;
        }
        open += u"'>";
        wrapping.add(open, u"</click>");
    }

    // Each unit of the text takes at most two: itself and an escape.
    const std::size_t perRun = 2 + 6 + 1;
    RawWriter out(state.OutputText, wrapping.open().size() + wrapping.close().size() +
                                        perRun * static_cast<std::size_t>(state.TextLength) +
                                        2 * TextUnits(state));
    out.put(std::u16string_view(wrapping.open()));
    ForEachRun(state, [&](int first, int last, bool coloured) {
        if (coloured) {
            out.put(u"<#");
            out.hex(ColourAt(state, first));
            out.unit(u'>');
        }
        for (int p = first; p <= last; ++p) {
            PutMiniMessageText(out, state.CharTable(kCharRow, p));
        }
    });
    out.put(std::u16string_view(wrapping.close()));
    out.finish();
}

// Minecraft chat plugins' &#RRGGBB codes.

void formats::WriteMinecraft(GeneratorState& state) {
    // A colour code ends the formatting before it, so every colour code is
    // followed by the formatting codes again.
    constexpr std::array<std::u16string_view, 4> codes = {u"&l", u"&o", u"&n", u"&m"};
    std::u16string formatting;
    for (int slot = kBoldSlot; slot <= kStrikeSlot; ++slot) {
        if (On(state, slot)) {
            formatting += codes[static_cast<std::size_t>(slot - 1)];
        }
    }
    const std::size_t perRun = 2 + 6 + formatting.size();
    RawWriter out(state.OutputText, formatting.size() +
                                        perRun * static_cast<std::size_t>(state.TextLength) +
                                        TextUnits(state));
    ForEachRun(state, [&](int first, int last, bool coloured) {
        if (coloured) {
            out.put(u"&#");
            out.hex(ColourAt(state, first));
            out.put(std::u16string_view(formatting));
        } else if (first == 1) {
            // Bare spaces in front come before any colour code, and an
            // underline or strike-through shows on a space: they take the
            // formatting codes of their own.
            out.put(std::u16string_view(formatting));
        }
        PutTexts(out, state, first, last);
    });
    out.finish();
}

std::u16string_view CssFontSize(std::u16string_view legacySize) {
    constexpr std::array<std::u16string_view, 7> sizes = {
        u"x-small", u"small", u"medium", u"large", u"x-large", u"xx-large", u"xxx-large"};
    if (legacySize.size() == 1 && legacySize[0] >= u'1' && legacySize[0] <= u'7') {
        return sizes[static_cast<std::size_t>(legacySize[0] - u'1')];
    }
    return {};
}

void WriteShortenedFontBody(GeneratorState& state) {
    RawWriter body(state.GradientBody, ColourTagsRoom(kFontTag, state));
    PutColourTags<kFontTag>(body, state);
    body.finish();
}

} // namespace honomitsu
