#pragma once

#include <string>

namespace Engine {

// Shared liveness block: outlives its object so handles can tell that it is gone.
struct ObjectLife {
    bool Alive = true;
    std::string LastKnownPath;  // filled at destruction, for error messages
};

}  // namespace Engine
