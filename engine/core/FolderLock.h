#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Claims a folder for one process with an advisory lock (flock) on a lock file in it, held
// until the object is destroyed. The lock file is opened without blocking and must be a regular
// file: a FIFO, socket or device in its place is refused rather than waited on.
class FolderLock {
public:
    enum class State {
        Held,         // this object holds the folder
        InUse,        // another process holds it
        Unsupported,  // the file system cannot lock; nothing is held
        Unusable,     // the lock file cannot be opened or is not a regular file
    };

    explicit FolderLock(const std::filesystem::path& lockFile);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State Result() const { return state; }
    // Why, when Unsupported or Unusable: "its lock file <path> is not a regular file ...".
    const std::string& Problem() const { return problem; }

private:
    // The open lock file while held, else -1.
    int fd = -1;
    State state = State::Unusable;
    std::string problem;
};

}  // namespace Engine
