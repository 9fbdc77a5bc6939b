#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Moves a damaged file out of the way, whole, for the player or a programmer to look at: to
// <file>.corrupt-<UTC time>, with -2, -3 ... when a file set aside in the same second has that
// name already, so nothing set aside is ever replaced.
class FileQuarantine {
public:
    struct Outcome {
        // Where the file went; empty when it could not be moved.
        std::filesystem::path Aside;
        // Why it could not be moved; empty when it was.
        std::string Error;
    };

    static Outcome MoveAside(const std::filesystem::path& file);
};

}  // namespace Engine
