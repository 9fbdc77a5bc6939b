#pragma once

#include "engine/core/ProjectSettings.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Reads content/project.json into project settings.
class ProjectSettingsFile {
public:
    // Throw ContentError naming `displayName` and the key at fault.
    static ProjectSettings Load(const std::filesystem::path& file, const std::string& displayName);
    static ProjectSettings Parse(std::string_view text, const std::string& displayName);
};

}  // namespace Engine
