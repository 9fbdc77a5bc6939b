#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// A folder of one fuzz process under the system's temporary folder, removed with its contents
// when the process ends normally.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view purpose);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

    // Makes `file` hold exactly the input.
    static void Write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);
    // Removes everything inside `folder`, so one input's files never meet the next input.
    static void Empty(const std::filesystem::path& folder);

private:
    std::filesystem::path path;
};
