/*
 * Saves text by writing it to a fresh temporary file in the target folder, syncing that file and
 * renaming it over the target. Each step runs only if the earlier ones succeeded, since a rename
 * before the sync could expose a name whose data is not yet on disk. A separate sweep deletes
 * leftover temporary files by their name prefix.
 */
#include "engine/core/AtomicFileWriter.h"

#include "engine/core/backends/PersistentStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText() { return std::strerror(errno); }

// Returns an empty string on success. A short write continues from where it stopped: if 4 of 10
// bytes go out, the next call sends 6 from offset 4.
std::string WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0) {
            // A signal arrived before any byte was written, so the same range is tried again.
            if (errno == EINTR) {
                continue;
            }
            return ErrnoText();
        }
        written += static_cast<std::size_t>(count);
    }
    return {};
}

}  // namespace

// Members initialise in declaration order, so the folder, name and prefix must stay declared
// before the paths built from them.
AtomicFileWriter::AtomicFileWriter(std::filesystem::path targetFolder, std::string targetFileName)
    : folder(std::move(targetFolder)),
      fileName(std::move(targetFileName)),
      temporaryPrefix(this->fileName + ".tmp"),
      file(folder / fileName),
      temporaryBase((folder / temporaryPrefix).native()) {}

std::string AtomicFileWriter::Write(const std::string& text) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        return "cannot create the folder: " + ec.message();
    }
    // The pid tells processes apart (O_EXCL catches a pid shared across containers), the count
    // this process's writes.
    const char* temp = nullptr;
    int fd = -1;
    do {
        // Assigning into the member reuses its capacity; "a.txt" might yield "a.txt.tmp-41-0".
        temporaryPath = temporaryBase;
        fmt::format_to(std::back_inserter(temporaryPath), "-{}-{}", ::getpid(), temporaryCount++);
        // Points into temporaryPath, which must not change until the rename or unlink is done.
        temp = temporaryPath.c_str();
        fd = ::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0) {
        return fmt::format("cannot create {}: {}", temporaryPath, ErrnoText());
    }
    std::string error = WriteAll(fd, text);
    if (error.empty() && ::fsync(fd) != 0) {
        error = ErrnoText();
    }
    // Closes even after a failure, keeping the first error.
    if (::close(fd) != 0 && error.empty()) {
        error = ErrnoText();
    }
    if (error.empty() && ::rename(temp, file.c_str()) != 0) {
        error = ErrnoText();
    }
    if (!error.empty()) {
        ::unlink(temp);
        return fmt::format("cannot write {}: {}", file.string(), error);
    }
    // Makes the rename itself durable; some file systems refuse to sync a folder, and the file
    // is in place either way, so a failure here is not a failed write.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    FlushPersistentStorage();
    return {};
}

void AtomicFileWriter::RemoveLeftovers() const {
    std::error_code ec;
    // An error, such as a missing folder, ends the sweep silently.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with(temporaryPrefix)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

}  // namespace Engine
