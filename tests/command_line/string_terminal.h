#pragma once

#include "command_line/terminal.h"

#include <algorithm>
#include <string>
#include <vector>

namespace honomitsu::testing {

/// Standard streams as strings. Standard input comes in pieces of at most
/// pieceSize bytes, as a pipe gives them; a non-empty outputFailure makes
/// every write to standard output fail with that reason, as a full disk
/// would. Standard input is a file unless pipe is set: then nothing read
/// goes back, and a read up to the line end stops after the first LF.
class StringTerminal final : public command_line::Terminal {
  public:
    std::string input;
    std::string output;
    std::string errors;
    std::string outputFailure;
    std::size_t pieceSize = std::string::npos;
    bool pipe = false;
    int reads = 0;
    /// What output held at each read of standard input: what the run had
    /// written before it waited for more.
    std::vector<std::string> outputAtReads;

    StringTerminal() = default;
    explicit StringTerminal(std::string in) : input(std::move(in)) {}

    /// Back to a new terminal's state, for the next run of a table of cases.
    void reset(std::size_t piece = std::string::npos) {
        input.clear();
        output.clear();
        errors.clear();
        outputFailure.clear();
        pieceSize = piece;
        pipe = false;
        reads = 0;
        outputAtReads.clear();
        taken_.clear();
    }

    std::ptrdiff_t readInput(char* buffer, std::size_t size, std::string& /*error*/) override {
        ++reads;
        outputAtReads.push_back(output);
        const std::size_t taken = std::min({size, pieceSize, input.size()});
        std::copy_n(input.begin(), taken, buffer);
        taken_ += input.substr(0, taken);
        input.erase(0, taken);
        return static_cast<std::ptrdiff_t>(taken);
    }
    std::ptrdiff_t readInputUpToLineEnd(char* buffer, std::size_t size,
                                        std::string& error) override {
        if (pipe) {
            size = std::min(size, input.find('\n') + 1); // npos + 1: no LF, no limit
        }
        return readInput(buffer, size, error);
    }
    void giveBackInput(std::size_t bytes) override {
        if (pipe) {
            return; // a pipe cannot go back
        }
        input.insert(0, taken_.substr(taken_.size() - bytes));
        taken_.resize(taken_.size() - bytes);
    }
    bool writeOutput(std::string_view bytes, std::string& error) override {
        if (!outputFailure.empty()) {
            error = outputFailure;
            return false;
        }
        output += bytes;
        return true;
    }
    void writeError(std::string_view message) override { errors += message; }

  private:
    std::string taken_;
};

} // namespace honomitsu::testing
