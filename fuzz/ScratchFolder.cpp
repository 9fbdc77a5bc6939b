/*
 * Gives a fuzz process a uniquely named temporary folder and the file operations to refill it
 * between inputs.
 */
#include "ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(std::string_view purpose) {
    std::string pattern = (fs::temp_directory_path() / ("archery-fuzz-" + std::string(purpose) + "-XXXXXX")).string();
    // mkdtemp replaces the trailing X characters in place, so pattern holds the real folder name
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "cannot create a scratch folder " + pattern);
    path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload reports failure without a filesystem exception, which must not leave
    // a destructor.
    fs::remove_all(path, ignored);
}

void ScratchFolder::Write(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A failed open also ends up here, since the stream stays in its failed state.
    if (!out) throw std::runtime_error("cannot write the fuzz input to " + file.string());
}

void ScratchFolder::Empty(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}
