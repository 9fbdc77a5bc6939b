#include "engine/core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace Engine {

FolderLock::FolderLock(const std::filesystem::path& lockFile) {
    // Opening a FIFO waits for a writer unless it is opened without blocking.
    fd = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        problem = fmt::format("its lock file {} cannot be opened: {}", lockFile.string(), std::strerror(errno));
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        problem = fmt::format("its lock file {} is not a regular file (a FIFO, socket, device or folder); remove it",
                              lockFile.string());
        ::close(fd);
        fd = -1;
        return;
    }
#ifdef __EMSCRIPTEN__
    // Off in the browser: each tab holds its own copy of the folder in memory, so a lock there
    // would only ever see its own tab (and emscripten's flock always succeeds).
    state = State::Held;
    return;
#endif
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        state = State::Held;
        return;
    }
    const int error = errno;
    ::close(fd);
    fd = -1;
    state = error == EWOULDBLOCK ? State::InUse : State::Unsupported;
    if (state == State::Unsupported) problem = std::strerror(error);
}

FolderLock::~FolderLock() {
    if (fd >= 0) {
        ::close(fd);
    }
}

}  // namespace Engine
