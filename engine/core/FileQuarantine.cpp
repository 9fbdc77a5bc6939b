/*
 * Renames a damaged file to an unused name beside it and returns either the new path or the
 * system's reason for failing.
 */
#include "engine/core/FileQuarantine.h"

#include <ctime>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string UtcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &parts);
    return text;
}

fs::path FreeAsidePath(const fs::path& file) {
    // The suffix goes after the extension, so save.json becomes save.json.corrupt-20240131T120000
    // in the same folder.
    const std::string base = file.string() + ".corrupt-" + UtcTimestamp();
    fs::path candidate = base;
    std::error_code ec;
    // An error while probing ends the search; the rename then reports the real problem.
    for (int n = 2; fs::exists(candidate, ec); ++n) {
        // Built from base, not from the last candidate, so suffixes do not pile up: -2 is followed
        // by -3, not -2-3.
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

}  // namespace

FileQuarantine::Outcome FileQuarantine::MoveAside(const std::filesystem::path& file) {
    const fs::path aside = FreeAsidePath(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        return {{}, ec.message()};
    }
    return {aside, {}};
}

}  // namespace Engine
