#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// A regular file written from its start. It is opened without blocking and checked on its
// descriptor, so a FIFO (whose open waits for a reader that may never come), socket, device or
// folder in its place is refused at once rather than waited on or written into.
//
//   Engine::OutputFile out = Engine::OutputFile::Create(file);
//   out.Write(bytes);
//   out.Close();
class OutputFile {
public:
    // Why `file` cannot be written as a regular file ("not a regular file ..."), found without
    // creating or changing anything; empty when it is missing or a regular file.
    static std::string Problem(const std::filesystem::path& file);
    // Creates the file or empties it; throws std::runtime_error carrying the problem alone, for
    // the caller to name the file in its own words.
    static OutputFile Create(const std::filesystem::path& file);

    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // Throw std::runtime_error carrying the system's reason.
    void Write(std::string_view bytes);
    void Close();

private:
    explicit OutputFile(int fd) : fd(fd) {}

    int fd = -1;
};

}  // namespace Engine
