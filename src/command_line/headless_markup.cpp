#include "command_line/headless_markup.h"

#include "command_line/utf8.h"
#include "generator/compose_output.h"
#include "generator/input_positions.h"

namespace honomitsu::command_line {

namespace {

std::u16string twoHexDigits(int value) {
    constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    return {kDigits[(value >> 4) & 0xF], kDigits[value & 0xF]};
}

void setColour(GeneratorState& state, int role, const Colour& colour) {
    state.ColorTable(kRed, role) = colour.red;
    state.ColorTable(kGreen, role) = colour.green;
    state.ColorTable(kBlue, role) = colour.blue;
}

} // namespace

std::u16string HexColourText(const Colour& colour) {
    return twoHexDigits(colour.red) + twoHexDigits(colour.green) + twoHexDigits(colour.blue);
}

HeadlessMarkup::HeadlessMarkup(const Options& options)
    : state_(std::make_unique<GeneratorState>()), caption_(kBackgroundCaptionUnpicked) {
    GeneratorState& state = *state_;
    // Start-up's colours, unless the options pick others (開始色, 終了色).
    setColour(state, kStartRole, options.from);
    setColour(state, kEndRole, options.to);
    // Check1(1..4).
    state.StyleFlags(kBoldSlot) = options.bold ? 1 : 0;
    state.StyleFlags(kItalicSlot) = options.italic ? 1 : 0;
    state.StyleFlags(kUnderlineSlot) = options.underline ? 1 : 0;
    state.StyleFlags(kStrikeSlot) = options.strike ? 1 : 0;
    // Combo1: "無し" or one of "1".."7".
    state.SizeText =
        options.size ? std::u16string(1, static_cast<char16_t>(u'0' + *options.size)) : u"無し";
    state.StyleFlags(kSizeSlot) = options.size ? 1 : 0;
    // Check3 with Option1(1) and a picked colour on Label7, or Option1(2).
    if (options.background) {
        state.StyleFlags(kBackgroundSlot) = 1;
        state.StyleFlags(kBackgroundModeSlot) = kFixedBackground;
        setColour(state, kBackgroundRole, *options.background);
        caption_ = HexColourText(*options.background);
    } else if (options.inverse) {
        state.StyleFlags(kBackgroundSlot) = 1;
        state.StyleFlags(kBackgroundModeSlot) = kInverseBackground;
    }
    // Check2 and the address typed into Text3; the run checked it as UTF-8.
    if (options.link) {
        state.StyleFlags(kLinkSlot) = 1;
        link_ = DecodeUtf8(*options.link).value_or(std::u16string());
    }
}

const std::u16string& HeadlessMarkup::markupOf(std::u16string_view text) {
    const std::u16string_view kept = text.substr(0, window::InputLimitCut(text));
    if (window::CharacterSplitter::eachUnitStandsAlone(kept)) {
        StoreInputUnits(*state_, kept); // what splitting it would store, without the pieces
    } else {
        splitter_.splitInto(kept, characters_);
        StoreInputCharacters(*state_, characters_);
    }
    Refresh(*state_, *this);
    return state_->OutputText; // what the output step shows in Text2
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
