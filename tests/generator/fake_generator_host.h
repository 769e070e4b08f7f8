#pragma once

#include "generator/generator_host.h"
#include "generator/generator_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace honomitsu::testing {

/// Stands in for the window: records what the generator tells it and
/// answers with the caption and link text a test sets.
class FakeGeneratorHost final : public GeneratorHost {
  public:
    bool outputEnabled = false;
    std::u16string caption = u"背景色";
    std::u16string link;
    std::u16string shownOutput;
    int outputSteps = 0;

    void setOutputEnabled(bool enabled) override { outputEnabled = enabled; }
    std::u16string backgroundCaption() const override { return caption; }
    std::u16string linkText() const override { return link; }
    void outputStep(const std::u16string& outputText) override {
        shownOutput = outputText;
        ++outputSteps;
    }
};

/// A state as start-up leaves it: red to blue, no switches, size "無し".
inline GeneratorState StartUpState() {
    GeneratorState state;
    state.ColorTable(kRed, kStartRole) = 255;
    state.ColorTable(kBlue, kEndRole) = 255;
    state.SizeText = u"無し";
    return state;
}

/// Puts one position per element of chars into CharTable row 1.
inline void SetPositions(GeneratorState& state, const std::vector<std::u16string>& chars) {
    state.TextLength = static_cast<int>(chars.size());
    for (int p = 1; p <= state.TextLength; ++p) {
        state.CharTable(kCharRow, p) = chars[static_cast<std::size_t>(p - 1)];
    }
}

/// One position per UTF-16 unit of text, as plain text without pairs splits.
inline void SetText(GeneratorState& state, std::u16string_view text) {
    std::vector<std::u16string> chars;
    for (char16_t unit : text) {
        chars.emplace_back(1, unit);
    }
    SetPositions(state, chars);
}

inline void SetStart(GeneratorState& state, int r, int g, int b) {
    state.ColorTable(kRed, kStartRole) = r;
    state.ColorTable(kGreen, kStartRole) = g;
    state.ColorTable(kBlue, kStartRole) = b;
}

inline void SetEnd(GeneratorState& state, int r, int g, int b) {
    state.ColorTable(kRed, kEndRole) = r;
    state.ColorTable(kGreen, kEndRole) = g;
    state.ColorTable(kBlue, kEndRole) = b;
}

} // namespace honomitsu::testing
