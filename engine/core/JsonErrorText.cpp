/*
 * Turns an exception from JSON parsing into words for a message, with a wording of its own for NUL
 * bytes.
 */
#include "engine/core/JsonErrorText.h"

#include <nlohmann/json.hpp>

namespace Engine {

std::string JsonErrorText::Of(const std::exception& error, std::string_view text) {
    if (const auto* parseError = dynamic_cast<const nlohmann::json::parse_error*>(&error)) {
        // The byte the parser stopped at, counting from 1.
        const std::size_t stop = parseError->byte;
        // stop counts from 1, so byte 5 is text[4]; the bounds keep 0 and a stop past the end from
        // indexing.
        if (stop >= 1 && stop <= text.size() && text[stop - 1] == '\0')
            return "a NUL byte at byte " + std::to_string(stop) + "; JSON text holds none";
    }
    const std::string_view message(error.what());
    // Text without the prefix gives npos and is returned whole.
    const std::size_t end = message.starts_with("[json.exception.") ? message.find("] ") : std::string_view::npos;
    return std::string(end == std::string_view::npos ? message : message.substr(end + 2));
}

}  // namespace Engine
