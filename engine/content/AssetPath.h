#pragma once

#include "engine/content/ContentLocation.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Asset paths name content files relative to the content folder ("templates/Door.json").
// They never leave that folder: absolute paths, "..", "." and empty segments,
// backslashes, drive colons and symbolic links that point outside are refused.
class AssetPath {
public:
    // Throws ContentError at `where` when the path is not a plain relative asset path.
    static void Check(std::string_view path, const ContentLocation& where);
    // The file for a checked path; throws when a symbolic link leads outside the folder.
    static std::filesystem::path Resolve(const std::filesystem::path& folder, std::string_view path,
                                         const ContentLocation& where);
    // Whether a reference text names a file rather than an object ("assets/Skins.json").
    static bool NamesFile(std::string_view reference);
};

}  // namespace Engine
