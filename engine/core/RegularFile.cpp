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
    explicit Descriptor(int value) : value(value) {}
    ~Descriptor() { ::close(value); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return value; }

private:
    int value;
};

std::string TooLarge(std::size_t maxBytes) {
    return "the file holds more than the " + std::to_string(maxBytes >> 20) + " MiB a content file of its kind may hold";
}

}  // namespace

std::string RegularFile::Read(const std::filesystem::path& file, std::size_t maxBytes) {
    // Opening a FIFO for reading blocks until a writer comes, unless it is opened without blocking.
    const int opened = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) {
        if (errno == ENOENT || errno == ENOTDIR) throw std::runtime_error("file not found");
        throw std::runtime_error(std::string("cannot open the file: ") + std::strerror(errno));
    }
    const Descriptor descriptor(opened);
    struct stat status {};
    if (::fstat(descriptor.Get(), &status) != 0)
        throw std::runtime_error(std::string("cannot examine the file: ") + std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        throw std::runtime_error("not a regular file (a folder, FIFO, socket or device); content files are plain files");
    if (static_cast<unsigned long long>(status.st_size) > maxBytes) throw std::runtime_error(TooLarge(maxBytes));

    // The size may change while reading; one byte past the bound shows a file that grew too large.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            if (bytes.size() > maxBytes) throw std::runtime_error(TooLarge(maxBytes));
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const ssize_t count = ::read(descriptor.Get(), bytes.data() + filled, bytes.size() - filled);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("cannot read the file: ") + std::strerror(errno));
        }
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace Engine
