#include "generator/format_runs.h"
#include "generator/format_writer.h"

#include <array>
#include <string>
#include <string_view>

namespace honomitsu {

using namespace formats;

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

    const bool inverse = InverseBackground(state);
    std::u16string& out = state.OutputText;
    out = wrapping.open();
    ForEachRun(state, [&](int first, int last, bool coloured) {
        if (!coloured) {
            AppendTexts(out, state, first, last);
            return;
        }
        const Rgb colour = ColourAt(state, first);
        out += u"<span style=\"color:#";
        AppendHex(out, colour);
        if (inverse) {
            out += u";background:#";
            AppendHex(out, Inverse(colour));
        }
        out += u"\">";
        AppendTexts(out, state, first, last);
        out += u"</span>";
    });
    out += wrapping.close();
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
        // A "]" would end the tag: percent-encoded, the address means the same.
        std::u16string address;
        for (const char16_t unit : link) {
            address += unit == u']' ? std::u16string(u"%5D") : std::u16string(1, unit);
        }
        wrapping.add(u"[url=" + address + u"]", u"[/url]");
    }

    std::u16string& out = state.OutputText;
    out = wrapping.open();
    ForEachRun(state, [&](int first, int last, bool coloured) {
        if (!coloured) {
            AppendTexts(out, state, first, last);
            return;
        }
        out += u"[color=#";
        AppendHex(out, ColourAt(state, first));
        out += u"]";
        AppendTexts(out, state, first, last);
        out += u"[/color]";
    });
    out += wrapping.close();
}

// MiniMessage.

namespace {

// MiniMessage reads "<" as the start of a tag and "\" as its escape.
void AppendMiniMessageText(std::u16string& out, const std::u16string& text) {
    for (const char16_t unit : text) {
        if (unit == u'<' || unit == u'\\') {
            out += u'\\';
        }
        out += unit;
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

    std::u16string& out = state.OutputText;
    out = wrapping.open();
    ForEachRun(state, [&](int first, int last, bool coloured) {
        if (coloured) {
            out += u"<#";
            AppendHex(out, ColourAt(state, first));
            out += u">";
        }
        for (int p = first; p <= last; ++p) {
            AppendMiniMessageText(out, state.CharTable(kCharRow, p));
        }
    });
    out += wrapping.close();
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
    std::u16string& out = state.OutputText;
    out.clear();
    ForEachRun(state, [&](int first, int last, bool coloured) {
        if (coloured) {
            out += u"&#";
            AppendHex(out, ColourAt(state, first));
            out += formatting;
        } else if (first == 1) {
            // Bare spaces in front come before any colour code, and an
            // underline or strike-through shows on a space: they take the
            // formatting codes of their own.
            out += formatting;
        }
        AppendTexts(out, state, first, last);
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
    const bool inverse = InverseBackground(state);
    std::u16string& body = state.GradientBody;
    body.clear();
    ForEachRun(state, [&](int first, int last, bool coloured) {
        if (!coloured) {
            AppendTexts(body, state, first, last);
            return;
        }
        const Rgb colour = ColourAt(state, first);
        body += u"<font color=\"#";
        AppendHex(body, colour);
        if (inverse) {
            body += u"\" style=\"background:#";
            AppendHex(body, Inverse(colour));
        }
        body += u"\">";
        AppendTexts(body, state, first, last);
        body += u"</font>";
    });
}

} // namespace honomitsu
