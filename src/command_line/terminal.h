#pragma once

#include <string>
#include <string_view>

namespace honomitsu::command_line {

/// The program's standard streams, as the command line uses them: all of
/// standard input at once (or its first line), standard output in pieces, messages on
/// standard error. Tests put strings in their place.
class Terminal {
  public:
    virtual ~Terminal() = default;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    /// Reads standard input to its end into bytes; false, with the system's
    /// reason in error, when it cannot be read.
    virtual bool readInput(std::string& bytes, std::string& error) = 0;
    /// Reads standard input up to and with its first LF (or to its end when
    /// there is none) into bytes; more may follow the LF. A stream can keep
    /// going long after its first line, or never end: this one stops there.
    /// Strings in memory are read whole.
    virtual bool readFirstLine(std::string& bytes, std::string& error) {
        return readInput(bytes, error);
    }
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
    bool readInput(std::string& bytes, std::string& error) override;
    bool readFirstLine(std::string& bytes, std::string& error) override;
    bool writeOutput(std::string_view bytes, std::string& error) override;
    void writeError(std::string_view message) override;
};

} // namespace honomitsu::command_line
