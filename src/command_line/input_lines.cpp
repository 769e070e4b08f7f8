#include "command_line/input_lines.h"

#include "command_line/utf8.h"
#include "text/input_characters.h"

#include <algorithm>
#include <cstring>

namespace honomitsu::command_line {

namespace {

// Standard input is read in pieces of this size; a line that fits in one
// is decoded whole, a longer one piece by piece.
constexpr std::size_t kPieceBytes = std::size_t{1} << 16;
// Of a long line the input's cut looks at the first 255 units and the one
// after them (whether a surrogate pair crosses the limit).
constexpr std::size_t kLongLineKeptUnits = text::kInputLimitUnits + 1;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How many bytes at the end of a piece of a long line must wait for the
// next piece: a UTF-8 sequence it cuts, or a CR that may be a CR LF's.
std::size_t unfinishedTail(std::string_view bytes) {
    if (!bytes.empty() && bytes.back() == '\r') {
        return 1;
    }
    const std::size_t look = std::min<std::size_t>(bytes.size(), 3);
    for (std::size_t back = 1; back <= look; ++back) {
        const std::size_t length =
            Utf8SequenceLength(static_cast<unsigned char>(bytes[bytes.size() - back]));
        if (length == 0) {
            continue; // a continuation byte: its lead is further back
        }
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

InputLines::InputLines(Terminal& terminal, Extent extent)
    : terminal_(terminal), extent_(extent), bytes_(new char[kPieceBytes]),
      decoded_(new char16_t[kPieceBytes]) {}

bool InputLines::lineAtHand() const {
    if (ended_ || foundLineEnd_ != nullptr) {
        return true;
    }
    foundLineEnd_ =
        static_cast<const char*>(std::memchr(bytes_.get() + begin_, '\n', end_ - begin_));
    return foundLineEnd_ != nullptr;
}

void InputLines::giveBackRest() {
    terminal_.giveBackInput(end_ - begin_);
    begin_ = end_;
    foundLineEnd_ = nullptr;
}

bool InputLines::skipByteOrderMark() {
    const std::string_view start(bytes_.get() + begin_, end_ - begin_);
    if (!ended_ && start.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(start)) {
        return false; // too few bytes yet to tell
    }
    markChecked_ = true;
    if (start.starts_with(kByteOrderMark)) {
        begin_ += kByteOrderMark.size();
    }
    return true;
}

// Decodes bytes of the line; of a long line keeps the first units and
// counts the rest. False when they are not UTF-8.
bool InputLines::take(std::string_view bytes, bool longLine, std::size_t& units) {
    const char16_t* const end = DecodeUtf8Into(bytes, decoded_.get());
    if (end == nullptr) {
        return false;
    }
    const auto decoded = static_cast<std::size_t>(end - decoded_.get());
    units += decoded;
    if (longLine && longLineStart_.size() < kLongLineKeptUnits) {
        longLineStart_.append(decoded_.get(),
                              std::min(decoded, kLongLineKeptUnits - longLineStart_.size()));
    }
    return true;
}

bool InputLines::readMore(std::string& error) {
    foundLineEnd_ = nullptr; // the bytes move
    if (begin_ > 0) {
        std::memmove(bytes_.get(), bytes_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    char* const into = bytes_.get() + end_;
    const std::size_t room = kPieceBytes - end_;
    const std::ptrdiff_t got = extent_ == Extent::FirstLine
                                   ? terminal_.readInputUpToLineEnd(into, room, error)
                                   : terminal_.readInput(into, room, error);
    if (got < 0) {
        error = "standard input: " + error;
        return false;
    }
    ended_ = got == 0;
    end_ += static_cast<std::size_t>(got);
    return true;
}

InputLines::Read InputLines::next(InputLine& line, std::string& error) {
    const int number = number_ + 1;
    const auto notUtf8 = [&] {
        error = "line " + std::to_string(number) + ": not valid UTF-8";
        return Read::Failed;
    };
    std::size_t units = 0;
    bool longLine = false;
    longLineStart_.clear();
    for (;;) {
        if (markChecked_ || skipByteOrderMark()) {
            const char* const start = bytes_.get() + begin_;
            const auto* const lineEnd =
                foundLineEnd_ != nullptr
                    ? foundLineEnd_
                    : static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
            foundLineEnd_ = nullptr;
            if (lineEnd != nullptr || (ended_ && (begin_ < end_ || longLine))) {
                const auto length = static_cast<std::size_t>(
                    (lineEnd != nullptr ? lineEnd : bytes_.get() + end_) - start);
                std::string_view rest(start, length);
                if (!rest.empty() && rest.back() == '\r') {
                    rest.remove_suffix(1);
                }
                begin_ += length + (lineEnd != nullptr ? 1 : 0);
                if (!take(rest, longLine, units)) {
                    return notUtf8();
                }
                number_ = number;
                // A line that fits in the buffer is decoded in one piece.
                line = {longLine ? std::u16string_view(longLineStart_)
                                 : std::u16string_view(decoded_.get(), units),
                        units, number};
                return Read::Line;
            }
            if (ended_) {
                return Read::End;
            }
            if (end_ - begin_ == kPieceBytes) {
                // Longer than the buffer: its whole sequences now, the rest
                // with the next piece.
                const std::string_view piece(start, kPieceBytes);
                const std::size_t taken = kPieceBytes - unfinishedTail(piece);
                if (!take(piece.substr(0, taken), true, units)) {
                    return notUtf8();
                }
                longLine = true;
                begin_ += taken;
            }
        }
        if (!readMore(error)) {
            return Read::Failed;
        }
    }
}

} // namespace honomitsu::command_line
