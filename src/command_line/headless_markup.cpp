#include "command_line/headless_markup.h"

#include "command_line/utf8.h"
#include "generator/compose_output.h"
#include "generator/hex_colour.h"
#include "generator/input_positions.h"
#include "generator/switches.h"
#include "text/line_breaks.h"

namespace honomitsu::command_line {

namespace {

// The switches the options stand for: 開始色, 終了色, Check1(1..4), Combo1,
// Check3 with Option1(1) and a picked colour on Label7 or Option1(2), Check2.
Switches switchesOf(const Options& options) {
    Switches switches;
    const ColourStops stops = StopsOfOptions(options);
    switches.start = stops.start;
    switches.end = stops.end;
    switches.mix = stops.mix;
    switches.bold = options.bold;
    switches.italic = options.italic;
    switches.underline = options.underline;
    switches.strike = options.strike;
    if (options.size) {
        switches.size = std::u16string(1, static_cast<char16_t>(u'0' + *options.size));
    }
    if (options.background) {
        switches.background = Background::Fixed;
        switches.backgroundColour = *options.background;
    } else if (options.inverse) {
        switches.background = Background::Inverse;
    }
    switches.link = options.link.has_value();
    return switches;
}

} // namespace

HeadlessMarkup::HeadlessMarkup(const Options& options)
    : state_(std::make_unique<GeneratorState>()), caption_(kBackgroundCaptionUnpicked) {
    ApplySwitches(*state_, switchesOf(options));
    state_->Output = options.output;
    state_->KeepFormatPieces = true; // the options stay as they are for the whole run
    state_->HexTextsRead = false;    // there is no preview strip
    if (options.background) {
        caption_ = HexColourText(*options.background);
    }
    // The address typed into Text3; the run checked it as UTF-8.
    if (options.link) {
        link_ = DecodeUtf8(*options.link).value_or(std::u16string());
    }
}

void HeadlessMarkup::refresh(std::u16string_view text) {
    std::u16string_view kept = text.substr(0, text::InputLimitCut(text));
    // A line of standard input has lost its own end, and an argument was
    // made one line as it was read: a break still here is a lone CR inside a
    // line, a space in the window's one line. Each is one unit, so the cut
    // before it keeps what the cut after it would.
    if (text::HasLineBreak(kept)) {
        spaced_ = text::BreaksToSpaces(kept);
        kept = spaced_;
    }
    if (text::CharacterSplitter::eachUnitStandsAlone(kept)) {
        StoreInputUnits(*state_, kept); // what splitting it would store, without the pieces
    } else {
        splitter_.splitInto(kept, characters_);
        StoreInputCharacters(*state_, characters_);
    }
    Refresh(*state_, *this);
}

const std::u16string& HeadlessMarkup::markupOf(std::u16string_view text) {
    state_->Utf8Body = false;
    refresh(text);
    return state_->OutputText; // what the output step shows in Text2
}

void HeadlessMarkup::appendRefreshedMarkupOf(std::u16string_view text, Utf8Buffer& out) {
    if (text.empty()) {
        emptyLineMarkup_.emplace();
        AppendUtf8(*emptyLineMarkup_, markupOf(text));
        out.appendBytes(*emptyLineMarkup_);
        return;
    }
    state_->Utf8Body = true;
    refresh(text);
    if (OutputInUtf8Pieces(*state_)) {
        out.append(state_->OpenTags);
        out.appendBytes(state_->GradientBodyUtf8);
        out.append(state_->CloseTags);
    } else {
        const std::u8string& text = state_->OutputTextUtf8;
        out.appendBytes({reinterpret_cast<const char*>(text.data()), text.size()});
    }
}

void HeadlessMarkup::setOutputEnabled(bool /*enabled*/) {}

std::u16string HeadlessMarkup::backgroundCaption() const {
    return caption_;
}

std::u16string HeadlessMarkup::linkText() const {
    return link_;
}

// There is no preview strip and no output box; the output stays in OutputText.
void HeadlessMarkup::outputStep(const std::u16string& /*outputText*/) {}

} // namespace honomitsu::command_line
