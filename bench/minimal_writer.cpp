// The anchor for the batch: the least a program can do that reads the same
// standard input and writes the same bytes. It reads standard input through
// a 64 KiB buffer and counts its lines, as the batch reads it, and writes
// the finished output (OUTPUT, made beforehand by the program itself) to
// standard output in pieces of 1 MiB, as the batch writes it.
//   minimal_writer OUTPUT < input > output
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(STDOUT_FILENO, bytes, size);
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: minimal_writer OUTPUT < input > output\n", stderr);
        return 2;
    }
    const int file = open(argv[1], O_RDONLY);
    struct stat status {};
    if (file < 0 || fstat(file, &status) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    const void* mapped = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0) : nullptr;
    if (mapped == MAP_FAILED) {
        std::perror(argv[1]);
        return 1;
    }
    static char buffer[1 << 16];
    std::size_t lines = 0;
    for (ssize_t got; (got = read(STDIN_FILENO, buffer, sizeof buffer)) > 0;) {
        for (const char* at = buffer;
             (at = static_cast<const char*>(std::memchr(at, '\n', buffer + got - at))) != nullptr;
             ++at) {
            ++lines;
        }
    }
    const char* bytes = static_cast<const char*>(mapped);
    for (std::size_t done = 0; done < size; done += 1 << 20) {
        if (!writeAll(bytes + done, std::min<std::size_t>(1 << 20, size - done))) {
            return 1;
        }
    }
    return lines > 0 || size == 0 ? 0 : 1;
}
