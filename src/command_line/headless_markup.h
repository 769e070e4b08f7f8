#pragma once

#include "command_line/options.h"
#include "command_line/utf8.h"
#include "generator/generator_host.h"
#include "generator/generator_state.h"
#include "text/input_characters.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace honomitsu::command_line {

/// The generator as the command line drives it: one GeneratorState set up
/// from the options the way the window's handlers set it up from its
/// controls, and a host in place of the window that keeps the output. Each
/// text goes in as the window's paste puts it into Text1.
class HeadlessMarkup final : public GeneratorHost {
  public:
    explicit HeadlessMarkup(const Options& options);

    /// The markup of one text whose line end is already taken off: a CR left
    /// in it made a space (text::BreaksToSpaces), cut to the input limit,
    /// split into the characters the user sees, then the refresh. The
    /// reference stays good until the next call.
    const std::u16string& markupOf(std::u16string_view text);

    /// The same markup appended to out as UTF-8, which the generator writes
    /// itself (Utf8Body).
    void appendMarkupOf(std::u16string_view text, Utf8Buffer& out) {
        // Here, not behind a call: an empty line is the most common line of
        // all, and its markup is the same every time.
        if (text.empty() && emptyLineMarkup_) {
            out.appendBytes(*emptyLineMarkup_);
        } else {
            appendRefreshedMarkupOf(text, out);
        }
    }

    [[nodiscard]] GeneratorState& state() { return *state_; }

    void setOutputEnabled(bool enabled) override;
    [[nodiscard]] std::u16string backgroundCaption() const override;
    [[nodiscard]] std::u16string linkText() const override;
    void outputStep(const std::u16string& outputText) override;

  private:
    void refresh(std::u16string_view text);
    void appendRefreshedMarkupOf(std::u16string_view text, Utf8Buffer& out);

    std::unique_ptr<GeneratorState> state_;
    text::CharacterSplitter splitter_;
    std::vector<std::u16string> characters_;
    std::u16string spaced_;  // a line whose CRs became spaces
    std::u16string caption_; // what Label7 would show
    std::u16string link_;    // what Text3 would hold
    // The markup of an empty line in UTF-8, made at the first one: the same
    // for every empty line of a run, and without it the lines between
    // paragraphs cost about as much as short lines of text (a JSON object's
    // switches and stops are written for each).
    std::optional<std::string> emptyLineMarkup_;
};

} // namespace honomitsu::command_line
