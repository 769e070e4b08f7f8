#include "command_line/terminal.h"

#include <cerrno>
#include <cstring>
#include <sys/types.h>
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
            error = SystemReason(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::string SystemReason(int error) {
    // strerror would follow LC_MESSAGES once anything set the locale.
    const char* const description = ::strerrordesc_np(error);
    return description != nullptr ? description : "error " + std::to_string(error);
}

std::ptrdiff_t ProcessTerminal::readInput(char* buffer, std::size_t size, std::string& error) {
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = SystemReason(errno);
        }
        return got;
    }
}

std::ptrdiff_t ProcessTerminal::readInputUpToLineEnd(char* buffer, std::size_t size,
                                                     std::string& error) {
    if (::lseek(STDIN_FILENO, 0, SEEK_CUR) != -1) {
        return readInput(buffer, size, error); // what is read past the LF goes back
    }
    // A pipe cannot take back what was read past the line, so the line is
    // read a byte at a time: a system call a byte, cheap for one line.
    std::size_t got = 0;
    while (got < size) {
        const std::ptrdiff_t read = readInput(buffer + got, 1, error);
        if (read < 0) {
            return got > 0 ? static_cast<std::ptrdiff_t>(got) : -1; // the next read reports it
        }
        if (read == 0 || buffer[got++] == '\n') {
            break;
        }
    }
    return static_cast<std::ptrdiff_t>(got);
}

void ProcessTerminal::giveBackInput(std::size_t bytes) {
    // A file goes back, as head -n 1 leaves it; a pipe cannot, and stays.
    if (bytes > 0) {
        ::lseek(STDIN_FILENO, -static_cast<off_t>(bytes), SEEK_CUR);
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
