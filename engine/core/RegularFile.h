#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

// Reads a whole file into memory. The file is opened without blocking and
// checked on its descriptor, so a FIFO, device, socket or folder in its place is
// refused at once rather than waited on, and nothing larger than `maxBytes` is read.
class RegularFile {
public:
    // Throws std::runtime_error stating the problem alone ("file not found", "not a
    // regular file ..."), for the caller to place in its own message.
    static std::string Read(const std::filesystem::path& file, std::size_t maxBytes);
};

}  // namespace Engine
