#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace honomitsu::command_line {

/// Whether a byte continues a UTF-8 sequence (10xxxxxx) instead of starting
/// one.
constexpr bool IsUtf8Continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

/// How many bytes the UTF-8 sequence a byte starts claims by its high bits:
/// 1 for ASCII, 2 for 110xxxxx, 3 for 1110xxxx, 4 for 11110xxx and above,
/// and 0 for a continuation byte, which starts none. Whether the sequence
/// is well-formed is IsUtf8's question.
constexpr std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (IsUtf8Continuation(lead)) {
        return 0;
    }
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
}

/// The text of UTF-8 bytes, or nothing when they are not well-formed UTF-8
/// (a stray byte, a cut sequence, an overlong form, an encoded surrogate or
/// a code point above U+10FFFF).
std::optional<std::u16string> DecodeUtf8(std::string_view bytes);

/// Whether bytes are well-formed UTF-8, as DecodeUtf8 judges them.
bool IsUtf8(std::string_view bytes);

/// Decodes UTF-8 into out, which has room for one unit per byte; returns
/// the end of the text there, or nullptr when the bytes are not well-formed
/// UTF-8. (A plain pointer: an optional view comes back through memory, and
/// reading it back stalled the batch's every line.)
char16_t* DecodeUtf8Into(std::string_view bytes, char16_t* out);

/// Appends text to out as UTF-8; an unpaired surrogate becomes U+FFFD.
void AppendUtf8(std::string& out, std::u16string_view text);

/// UTF-8 gathered piece by piece into room that is kept from one clear() to
/// the next, as the batch's output is. The room is not filled in advance: a
/// run that prints one short line touches one page of it, not all of it.
class Utf8Buffer {
  public:
    /// Room for bytes at once, so that filling it moves nothing.
    void reserve(std::size_t bytes);
    /// Appends text as UTF-8; an unpaired surrogate becomes U+FFFD.
    void append(std::u16string_view text);
    /// Appends bytes that are UTF-8 already.
    void appendBytes(std::string_view bytes);
    /// Appends one ASCII byte.
    void push(char byte) {
        if (room_ <= used_) {
            reserve(2 * used_ + 64);
        }
        bytes_[used_++] = byte;
    }
    [[nodiscard]] std::string_view view() const { return {bytes_.get(), used_}; }
    void clear() { used_ = 0; }

  private:
    std::unique_ptr<char[]> bytes_; // used_ bytes of UTF-8, then room up to room_
    std::size_t room_ = 0;
    std::size_t used_ = 0;
};

} // namespace honomitsu::command_line
