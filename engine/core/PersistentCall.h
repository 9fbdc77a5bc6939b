#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {

struct MethodInfo;

// A call set in content: a target object and the name of one of its registered methods.
struct PersistentCall {
    Ref<Object> Target;
    std::string Method;
    // The target type's method of that name, found once when the call is set on an
    // event; raising calls it without a lookup.
    const MethodInfo* Bound = nullptr;
};

}  // namespace Engine
