/*
 * Opens a path for writing, refuses whatever is not a regular file, and owns the descriptor until
 * it is closed. Create checks the descriptor it has already opened, so the file examined is the
 * one emptied and written. That descriptor is the only state, and -1 marks an object that was
 * closed or moved from.
 */
#include "engine/core/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

constexpr const char* NOT_REGULAR = "not a regular file (a folder, FIFO, socket or device)";

// Reads errno, so call it straight after the system call that failed.
std::runtime_error Failed(const char* what) {
    return std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

std::string OutputFile::Problem(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return {};  // missing, or for the open to report
    return S_ISREG(status.st_mode) ? std::string() : NOT_REGULAR;
}

OutputFile OutputFile::Create(const std::filesystem::path& file) {
    // Without O_TRUNC: the file is emptied only once it is known to be a regular one.
    const int opened = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (opened < 0) {
        // What a FIFO nobody reads answers to a write-only open that does not block.
        if (errno == ENXIO) throw std::runtime_error(NOT_REGULAR);
        throw Failed("cannot open the file");
    }
    // Owned from here on, so each throw below closes the descriptor.
    OutputFile out(opened);
    struct stat status {};
    if (::fstat(out.fd, &status) != 0) throw Failed("cannot examine the file");
    if (!S_ISREG(status.st_mode)) throw std::runtime_error(NOT_REGULAR);
    if (::ftruncate(out.fd, 0) != 0) throw Failed("cannot empty the file");
    const int flags = ::fcntl(out.fd, F_GETFL);
    if (flags < 0 || ::fcntl(out.fd, F_SETFL, flags & ~O_NONBLOCK) != 0) throw Failed("cannot set up the file");
    return out;
}

OutputFile::OutputFile(OutputFile&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) ::close(fd);
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

// A failure to close is dropped here; call Close first to have it reported.
OutputFile::~OutputFile() {
    if (fd >= 0) ::close(fd);
}

void OutputFile::Write(std::string_view bytes) {
    if (fd < 0) throw std::logic_error("OutputFile: written after it was closed");
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            throw Failed("cannot write the file");
        }
        // A write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the
        // last 6.
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

void OutputFile::Close() {
    if (fd < 0) return;
    // Cleared before closing, so the destructor does not close the same number again when this
    // throws.
    const int closing = std::exchange(fd, -1);
    if (::close(closing) != 0) throw Failed("cannot write the file");
}

}  // namespace Engine
