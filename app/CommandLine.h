#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// What the player asked for on the command line.
class CommandLine {
public:
    // A bad argument; the message names it.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr std::int64_t DEFAULT_FRAMES = 600;

    // Accepts "--option value" and "--option=value"; throws Error.
    static CommandLine Parse(const std::vector<std::string>& arguments);
    static std::string Usage(const std::string& program);

    bool Help = false;
    bool Headless = false;
    std::optional<std::int64_t> Frames;
    std::optional<std::filesystem::path> DataDir;
    std::optional<std::string> Scene;
    std::optional<std::filesystem::path> ContentDir;
};
