#pragma once

#include <filesystem>
#include <optional>

namespace Engine {

struct WorldOptions {
    // Folder of the stored settings; none keeps them in memory only.
    std::optional<std::filesystem::path> DataFolder;
    float FixedDeltaTime = 0.02f;
};

}  // namespace Engine
