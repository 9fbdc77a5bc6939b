/*
 * Keeps asset paths inside the content folder in two stages. Check judges the text alone, without
 * touching the disk; Resolve runs it first, then follows symbolic links and compares the real
 * locations. Failures are thrown as ContentError carrying the caller's location.
 */
#include "engine/content/AssetPath.h"

#include "engine/content/ContentError.h"

#include <system_error>

namespace Engine {

void AssetPath::Check(std::string_view path, const ContentLocation& where) {
    const std::string quoted = "asset path \"" + std::string(path) + "\"";
    if (path.empty()) throw ContentError(where, "empty asset path");
    // Joining an absolute path to the root in Resolve would discard the root.
    if (path.front() == '/')
        throw ContentError(where, quoted + " is absolute; asset paths are relative to the content folder");
    if (path.find('\\') != std::string_view::npos)
        throw ContentError(where, quoted + " uses '\\'; separate folders with '/'");
    if (path.find(':') != std::string_view::npos) throw ContentError(where, quoted + " contains ':'");
    std::size_t start = 0;
    // The bound includes path.size() so that a trailing slash is caught: "a/" leaves start at 2,
    // which yields an empty segment.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..")
            throw ContentError(where, quoted + " must not contain empty, \".\" or \"..\" segments");
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
}

std::filesystem::path AssetPath::Resolve(const std::filesystem::path& folder, std::string_view path,
                                         const ContentLocation& where) {
    Check(path, where);
    std::error_code error;
    const std::filesystem::path root = std::filesystem::canonical(folder, error);
    if (error) throw ContentError(where, "the content folder \"" + folder.string() + "\" does not exist");
    // The weak form accepts a file that does not exist, so success here does not prove there is
    // one to open.
    const std::filesystem::path file = std::filesystem::weakly_canonical(root / std::filesystem::path(path), error);
    if (error) throw ContentError(where, "cannot resolve asset path \"" + std::string(path) + "\": " + error.message());
    const std::filesystem::path inside = file.lexically_relative(root);
    // With root /c, a link leading to /d/x gives "../d/x", whose first part shows that it left the
    // folder.
    if (inside.empty() || *inside.begin() == "..")
        throw ContentError(where, "asset path \"" + std::string(path) + "\" leads outside the content folder");
    return file;
}

// Only the part before the first ':' counts, so "a.glb:b" names a file. The match is
// case-sensitive, and a bare ".png" fails because something must precede the suffix.
bool AssetPath::NamesFile(std::string_view reference) {
    const std::string_view file = reference.substr(0, reference.find(':'));
    auto endsWith = [file](std::string_view suffix) {
        return file.size() > suffix.size() && file.substr(file.size() - suffix.size()) == suffix;
    };
    return endsWith(".json") || endsWith(".png") || endsWith(".wav") || endsWith(".glb");
}

}  // namespace Engine
