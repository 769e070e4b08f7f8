#include "command_line/terminal.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace honomitsu::command_line {

namespace {

// Writes all of bytes, going on after a signal or a short write.
bool writeAll(int descriptor, std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = std::strerror(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// One read of standard input, going on after a signal: the count of bytes
// read, 0 at the end, or -1 with the system's reason in error.
ssize_t readPiece(char* buffer, std::size_t size, std::string& error) {
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = std::strerror(errno);
        }
        return got;
    }
}

} // namespace

bool ProcessTerminal::readInput(std::string& bytes, std::string& error) {
    // A file's size is known: room for it at once, not grown step by step.
    struct stat status {};
    if (::fstat(STDIN_FILENO, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        bytes.reserve(bytes.size() + static_cast<std::size_t>(status.st_size));
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = readPiece(buffer, sizeof buffer, error);
        if (got <= 0) {
            return got == 0;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

bool ProcessTerminal::readFirstLine(std::string& bytes, std::string& error) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = readPiece(buffer, sizeof buffer, error);
        if (got <= 0) {
            return got == 0;
        }
        const std::string_view piece(buffer, static_cast<std::size_t>(got));
        const std::size_t end = piece.find('\n');
        if (end == std::string_view::npos) {
            bytes.append(piece);
            continue;
        }
        bytes.append(piece.substr(0, end + 1));
        // A file is left just after the line, as head -n 1 leaves it, for
        // whatever reads on from the same descriptor; a pipe cannot go back.
        const auto unused = static_cast<off_t>(piece.size() - end - 1);
        if (unused > 0) {
            ::lseek(STDIN_FILENO, -unused, SEEK_CUR);
        }
        return true;
    }
}

bool ProcessTerminal::writeOutput(std::string_view bytes, std::string& error) {
    return writeAll(STDOUT_FILENO, bytes, error);
}

void ProcessTerminal::writeError(std::string_view message) {
    std::string ignored; // nowhere left to report a failing standard error
    writeAll(STDERR_FILENO, message, ignored);
}

} // namespace honomitsu::command_line
