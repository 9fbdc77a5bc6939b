#pragma once

#include "engine/core/Ref.h"

namespace Engine {

class Component;

// A world's state of one scene singleton type: the registered instance, whether a holder
// registered it, and whether the registered one is going (quit or destroyed).
struct SingletonRecord {
    Ref<Component> Instance;
    bool HasHolder = false;
    bool ShuttingDown = false;
};

}  // namespace Engine
