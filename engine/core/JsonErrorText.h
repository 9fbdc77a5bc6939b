#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace Engine {

// What went wrong in a JSON text, for a message that names the file itself: the JSON library's
// own text without its "[json.exception.<kind>.<id>] " prefix, and a NUL byte called what it is
// (the parser takes one for the end of the input).
class JsonErrorText {
public:
    // `text` is what was parsed, to find the byte the parser stopped at.
    static std::string Of(const std::exception& error, std::string_view text);
};

}  // namespace Engine
