#include "generator/format_runs.h"
#include "generator/format_writer.h"

#include <algorithm>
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
template <typename Char>
std::size_t ColourTagsRoom(const HtmlColourTag& tag, const GeneratorState& state) {
    const std::size_t perRun =
        tag.open.size() + 6 + tag.inverseStyle.size() + 6 + tag.close.size() + tag.end.size();
    return perRun * static_cast<std::size_t>(state.TextLength) +
           RawWriter<Char>::kUnitRoom * TextUnits(state);
}

// The runs of positions 1..TextLength, each coloured run in one tag; the
// inverse background, when chosen, in each tag's style. The tag is a
// template argument so that its pieces' lengths are constants: copies of
// a length known only at run time were calls to memmove, per position.
template <const HtmlColourTag& tag, typename Char>
void PutColourTags(RawWriter<Char>& out, const GeneratorState& state) {
    const bool inverse = InverseBackground(state);
    ForEachRun(state, [&](int first, int last, bool coloured) {
        if (!coloured) {
            PutTexts(out, state, first, last);
            return;
        }
        const Rgb colour = ColourAt(state, first);
        out.ascii(tag.open);
        out.hex(colour);
        if (inverse) {
            out.ascii(tag.inverseStyle);
            out.hex(Inverse(colour));
        }
        out.ascii(tag.close);
        PutTexts(out, state, first, last);
        out.ascii(tag.end);
    });
}

template <typename Char>
void PutShortenedFontBody(const GeneratorState& state, std::basic_string<Char>& body) {
    RawWriter<Char> out(body, ColourTagsRoom<Char>(kFontTag, state));
    PutColourTags<kFontTag>(out, state);
    out.finish();
}

// The pieces of a format whose output is only wrapped: open and close.
FormatPieces<char16_t> WrappingPieces(const Wrapping& wrapping) {
    return {wrapping.open(), wrapping.close(), {}};
}

template <typename Char> std::size_t WrappingRoom(const FormatPieces<Char>& pieces) {
    return pieces.open.size() + pieces.close.size();
}

// Span: HTML with CSS.

FormatPieces<char16_t> SpanPieces(const GeneratorState& state, const GeneratorHost& host) {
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
    return WrappingPieces(wrapping);
}

template <typename Char>
void PutSpan(const GeneratorState& state, const FormatPieces<Char>& pieces,
             std::basic_string<Char>& text) {
    RawWriter<Char> out(text, WrappingRoom(pieces) + ColourTagsRoom<Char>(kSpanTag, state));
    out.put(pieces.open);
    PutColourTags<kSpanTag>(out, state);
    out.put(pieces.close);
    out.finish();
}

// BBCode.

FormatPieces<char16_t> BBCodePieces(const GeneratorState& state, const GeneratorHost& host) {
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
    return WrappingPieces(wrapping);
}

template <typename Char>
void PutBBCode(const GeneratorState& state, const FormatPieces<Char>& pieces,
               std::basic_string<Char>& text) {
    constexpr char16_t open[] = u"[color=#";
    constexpr char16_t end[] = u"[/color]";
    const std::size_t perRun = PieceLength(open) + 6 + 1 + PieceLength(end);
    RawWriter<Char> out(text, WrappingRoom(pieces) +
                                  perRun * static_cast<std::size_t>(state.TextLength) +
                                  RawWriter<Char>::kUnitRoom * TextUnits(state));
    out.put(pieces.open);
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
    out.put(pieces.close);
    out.finish();
}

// MiniMessage.

// MiniMessage reads "<" as the start of a tag and "\" as its escape.
template <typename Char> void PutMiniMessageText(RawWriter<Char>& out, const std::u16string& text) {
    const char16_t* in = text.data();
    const char16_t* const end = in + text.size();
    while (in < end) {
        if (*in == u'<' || *in == u'\\') {
            out.unit(u'\\');
            out.unit(*in++);
        } else {
            out.character(in, end);
        }
    }
}

FormatPieces<char16_t> MiniMessagePieces(const GeneratorState& state, const GeneratorHost& host) {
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
    return WrappingPieces(wrapping);
}

template <typename Char>
void PutMiniMessage(const GeneratorState& state, const FormatPieces<Char>& pieces,
                    std::basic_string<Char>& text) {
    // Each unit of the text takes at most two: itself and an escape (in
    // UTF-8 an escaped unit is two bytes, any other three at most).
    const std::size_t perRun = 2 + 6 + 1;
    const std::size_t perUnit = std::max<std::size_t>(2, RawWriter<Char>::kUnitRoom);
    RawWriter<Char> out(text, WrappingRoom(pieces) +
                                  perRun * static_cast<std::size_t>(state.TextLength) +
                                  perUnit * TextUnits(state));
    out.put(pieces.open);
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
    out.put(pieces.close);
    out.finish();
}

// Minecraft chat plugins' &#RRGGBB codes.

FormatPieces<char16_t> MinecraftPieces(const GeneratorState& state, const GeneratorHost& /*host*/) {
    // A colour code ends the formatting before it, so every colour code is
    // followed by the formatting codes again.
    constexpr std::array<std::u16string_view, 4> codes = {u"&l", u"&o", u"&n", u"&m"};
    FormatPieces<char16_t> pieces;
    for (int slot = kBoldSlot; slot <= kStrikeSlot; ++slot) {
        if (On(state, slot)) {
            pieces.perRun += codes[static_cast<std::size_t>(slot - 1)];
        }
    }
    return pieces;
}

template <typename Char>
void PutMinecraft(const GeneratorState& state, const FormatPieces<Char>& pieces,
                  std::basic_string<Char>& text) {
    const auto& formatting = pieces.perRun;
    const std::size_t perRun = 2 + 6 + formatting.size();
    RawWriter<Char> out(text, formatting.size() +
                                  perRun * static_cast<std::size_t>(state.TextLength) +
                                  RawWriter<Char>::kUnitRoom * TextUnits(state));
    ForEachRun(state, [&](int first, int last, bool coloured) {
        if (coloured) {
            out.put(u"&#");
            out.hex(ColourAt(state, first));
            out.put(formatting);
        } else if (first == 1) {
            // Bare spaces in front come before any colour code, and an
            // underline or strike-through shows on a space: they take the
            // formatting codes of their own.
            out.put(formatting);
        }
        PutTexts(out, state, first, last);
    });
    out.finish();
}

} // namespace

void formats::WriteSpan(GeneratorState& state, const GeneratorHost& host) {
    WriteFormat(state, host, SpanPieces,
                [](const auto& at, const auto& pieces, auto& text) { PutSpan(at, pieces, text); });
}

void formats::WriteBBCode(GeneratorState& state, const GeneratorHost& host) {
    WriteFormat(state, host, BBCodePieces, [](const auto& at, const auto& pieces, auto& text) {
        PutBBCode(at, pieces, text);
    });
}

void formats::WriteMiniMessage(GeneratorState& state, const GeneratorHost& host) {
    WriteFormat(state, host, MiniMessagePieces, [](const auto& at, const auto& pieces, auto& text) {
        PutMiniMessage(at, pieces, text);
    });
}

void formats::WriteMinecraft(GeneratorState& state, const GeneratorHost& host) {
    WriteFormat(state, host, MinecraftPieces, [](const auto& at, const auto& pieces, auto& text) {
        PutMinecraft(at, pieces, text);
    });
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
    if (state.Utf8Body) {
        PutShortenedFontBody(state, state.GradientBodyUtf8);
    } else {
        PutShortenedFontBody(state, state.GradientBody);
    }
}

} // namespace honomitsu
