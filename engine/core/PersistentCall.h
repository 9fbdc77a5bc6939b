#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {

// A call set in content: a target object and the name of one of its registered methods.
struct PersistentCall {
    Ref<Object> Target;
    std::string Method;
};

}  // namespace Engine
