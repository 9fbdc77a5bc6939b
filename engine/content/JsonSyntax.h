#pragma once

#include "engine/content/ContentLocation.h"

#include <string_view>

namespace Engine {

// Checks content text before it is read: malformed JSON (reported with line and
// column) and keys given twice in one object, which would silently drop a value.
class JsonSyntax {
public:
    static void Check(std::string_view text, const ContentLocation& where);
};

}  // namespace Engine
