#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

// Reads a whole file into memory. The file is opened without blocking and checked on
// its descriptor, so a FIFO, device, socket or folder in its place is refused at once
// rather than waited on, and nothing larger than `maxBytes` is read.
class RegularFile {
public:
    struct Contents {
        // Nothing is there (or no folder to hold it).
        bool Missing = false;
        // Why the file could not be read, stated alone ("not a regular file ...") for the
        // caller to place in its own message; empty when Bytes holds all of it.
        std::string Problem;
        std::string Bytes;
    };

    static Contents TryRead(const std::filesystem::path& file, std::size_t maxBytes);
    // Throws std::runtime_error carrying the problem ("file not found" when missing).
    static std::string Read(const std::filesystem::path& file, std::size_t maxBytes);
};

}  // namespace Engine
