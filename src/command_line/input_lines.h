#pragma once

#include "command_line/terminal.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace honomitsu::command_line {

/// One line of standard input as the batch needs it.
struct InputLine {
    /// The line, or of a line longer than the read buffer its first units:
    /// more than the input's cut looks at.
    std::u16string_view text;
    /// The whole line's length in UTF-16 units.
    std::size_t units = 0;
    /// Its number; the first line is 1.
    int number = 0;
};

/// Standard input line by line, in bounded memory whatever comes (a line
/// that never ends, like /dev/zero's, is read on and counted, not held).
/// Lines end at LF; a CR before it, or at the very end of the input, is
/// dropped; a UTF-8 byte-order mark at the very start is the file's
/// encoding mark and dropped. Each line is checked as UTF-8 as it is read.
class InputLines {
  public:
    enum class Read { Line, End, Failed };
    /// How far standard input is read: on from line to line, or, for a
    /// command that takes only the first line, no further than that line
    /// where the input cannot go back (Terminal::readInputUpToLineEnd).
    enum class Extent { AllLines, FirstLine };

    explicit InputLines(Terminal& terminal, Extent extent = Extent::AllLines);

    /// The next line into line; Failed with the message (without the
    /// leading "honomitsu: "), such as "line 3: not valid UTF-8", at the
    /// first bad byte. The line's text stays valid until the next call.
    Read next(InputLine& line, std::string& error);
    /// Whether next() has its line without waiting for standard input.
    [[nodiscard]] bool lineAtHand() const;
    /// Puts back what was read past the last line, where standard input can
    /// go back (a file); whatever reads on after this program finds it.
    void giveBackRest();

  private:
    bool skipByteOrderMark();
    bool take(std::string_view bytes, bool longLine, std::size_t& units);
    bool readMore(std::string& error);

    Terminal& terminal_;
    Extent extent_;
    std::unique_ptr<char[]> bytes_;       // read, not yet given out: [begin_, end_)
    std::unique_ptr<char16_t[]> decoded_; // the piece last decoded
    std::u16string longLineStart_;        // a long line's first units
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    int number_ = 0;
    bool ended_ = false;
    bool markChecked_ = false;
    // The LF that ends the line at begin_, when lineAtHand() has found it:
    // the batch asks before every line, and next() need not look again.
    mutable const char* foundLineEnd_ = nullptr;
};

} // namespace honomitsu::command_line
