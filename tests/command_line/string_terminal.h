#pragma once

#include "command_line/terminal.h"

#include <string>

namespace honomitsu::testing {

/// Standard streams as strings. A non-empty outputFailure makes every write
/// to standard output fail with that reason, as a full disk would.
class StringTerminal final : public command_line::Terminal {
  public:
    std::string input;
    std::string output;
    std::string errors;
    std::string outputFailure;
    int reads = 0;

    StringTerminal() = default;
    explicit StringTerminal(std::string in) : input(std::move(in)) {}

    bool readInput(std::string& bytes, std::string& /*error*/) override {
        ++reads;
        bytes += input;
        input.clear();
        return true;
    }
    bool readFirstLine(std::string& bytes, std::string& /*error*/) override {
        ++reads;
        const std::size_t end = input.find('\n');
        const std::size_t taken = end == std::string::npos ? input.size() : end + 1;
        bytes += input.substr(0, taken);
        input.erase(0, taken);
        return true;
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
};

} // namespace honomitsu::testing
