/*
 * Loads a whole regular file into a string, or returns a sentence saying why it could not. TryRead
 * opens the path first and examines the opened descriptor afterwards, so the type and size checks
 * concern the very file that is read, even if the path is replaced meanwhile. Read builds on it
 * and turns a non-empty problem into an exception.
 */
#include "engine/core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

class Descriptor {
public:
    explicit Descriptor(int descriptor) : value(descriptor) {}
    ~Descriptor() { ::close(value); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return value; }

private:
    int value;
};

std::string TooLarge(std::size_t maxBytes) {
    return "the file holds more than the " + std::to_string(maxBytes >> 20) + " MiB a file of its kind may hold";
}

// Reads errno, so it has to run right after the failed call, before another call overwrites it.
std::string Failed(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

RegularFile::Contents RegularFile::TryRead(const std::filesystem::path& file, std::size_t maxBytes) {
    Contents contents;
    // Opening a FIFO for reading blocks until a writer comes, unless it is opened without blocking.
    const int opened = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) {
        contents.Missing = errno == ENOENT || errno == ENOTDIR;
        contents.Problem = contents.Missing ? "file not found" : Failed("cannot open the file");
        return contents;
    }
    const Descriptor descriptor(opened);
    struct stat status {};
    if (::fstat(descriptor.Get(), &status) != 0) {
        contents.Problem = Failed("cannot examine the file");
        return contents;
    }
    if (!S_ISREG(status.st_mode)) {
        contents.Problem = "not a regular file (a folder, FIFO, socket or device)";
        return contents;
    }
    if (static_cast<unsigned long long>(status.st_size) > maxBytes) {
        contents.Problem = TooLarge(maxBytes);
        return contents;
    }

    // The size may change while reading; one byte past the bound shows a file that grew too large.
    std::string& bytes = contents.Bytes;
    // The spare byte lets a file of unchanged size end without growing the buffer: 10 bytes get a
    // buffer of 11, and the read after them returns 0.
    bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            // Growth is capped at one byte past the bound, so a full buffer of that size proves
            // the file too large. With a bound of 100 and a reported size of 40, the buffer goes
            // 41, 82, 101.
            if (bytes.size() > maxBytes) {
                contents.Problem = TooLarge(maxBytes);
                bytes.clear();
                return contents;
            }
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const ssize_t count = ::read(descriptor.Get(), bytes.data() + filled, bytes.size() - filled);
        if (count < 0) {
            if (errno == EINTR) continue;
            contents.Problem = Failed("cannot read the file");
            bytes.clear();
            return contents;
        }
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return contents;
}

std::string RegularFile::Read(const std::filesystem::path& file, std::size_t maxBytes) {
    Contents contents = TryRead(file, maxBytes);
    if (!contents.Problem.empty()) throw std::runtime_error(contents.Problem);
    return std::move(contents.Bytes);
}

}  // namespace Engine
