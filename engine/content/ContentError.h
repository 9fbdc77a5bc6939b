#pragma once

#include "engine/content/ContentLocation.h"

#include <stdexcept>
#include <string>

namespace Engine {

// A content file that cannot be loaded as written. The message names the file,
// the object path, the component and the field, then the problem.
class ContentError : public std::runtime_error {
public:
    ContentError(ContentLocation where, const std::string& problem);

    const ContentLocation& Where() const { return where; }
    const std::string& Problem() const { return problem; }

private:
    ContentLocation where;
    std::string problem;
};

}  // namespace Engine
