#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace honomitsu::command_line {

/// The program's standard streams, as the command line uses them: standard
/// input piece by piece, standard output in pieces, messages on standard
/// error. Tests put strings in their place.
class Terminal {
  public:
    virtual ~Terminal() = default;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    /// Reads the next piece of standard input, at most size bytes, into
    /// buffer, waiting until there is some: the count of bytes read, 0 at
    /// the end of the input, or -1 with the system's reason in error.
    virtual std::ptrdiff_t readInput(char* buffer, std::size_t size, std::string& error) = 0;
    /// As readInput, but where standard input cannot go back (a pipe, a
    /// terminal) it reads no byte past the first LF, so that whatever reads
    /// on after this program finds the rest; a file is read in whole pieces
    /// and the rest given back with giveBackInput.
    virtual std::ptrdiff_t readInputUpToLineEnd(char* buffer, std::size_t size,
                                                std::string& error) {
        return readInput(buffer, size, error);
    }
    /// Puts the last bytes read back where standard input can go back (a
    /// file), so that whatever reads on after this program finds them.
    virtual void giveBackInput(std::size_t /*bytes*/) {}
    /// Writes bytes to standard output; false, with the reason, when not all
    /// of them could be written.
    virtual bool writeOutput(std::string_view bytes, std::string& error) = 0;
    /// Writes a message to standard error.
    virtual void writeError(std::string_view message) = 0;

  protected:
    Terminal() = default;
};

/// The process's own streams 0, 1 and 2.
class ProcessTerminal final : public Terminal {
  public:
    ProcessTerminal() = default;
    std::ptrdiff_t readInput(char* buffer, std::size_t size, std::string& error) override;
    std::ptrdiff_t readInputUpToLineEnd(char* buffer, std::size_t size,
                                        std::string& error) override;
    void giveBackInput(std::size_t bytes) override;
    bool writeOutput(std::string_view bytes, std::string& error) override;
    void writeError(std::string_view message) override;
};

/// The system's reason for an error number, in English whatever the
/// locale, as every message of the command line is.
std::string SystemReason(int error);

} // namespace honomitsu::command_line
