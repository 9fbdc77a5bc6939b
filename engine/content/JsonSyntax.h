#pragma once

#include "engine/content/ContentLocation.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string_view>

namespace Engine {

// Parses content text in one pass that builds the document and refuses, with a
// ContentError at `where`: malformed JSON (with line and column), a key given twice in
// one object (which would silently drop a value), nesting deeper than MAX_DEPTH (which
// would exhaust the stack of whatever walks the document) and text above MAX_BYTES.
class JsonSyntax {
public:
    // Levels of objects and lists inside each other; the game's own files use under 10.
    static constexpr int MAX_DEPTH = 128;
    // The most text one content file may hold: 16 MiB, against files of a few kilobytes.
    static constexpr std::size_t MAX_BYTES = std::size_t{16} << 20;

    static nlohmann::json Parse(std::string_view text, const ContentLocation& where);
};

}  // namespace Engine
