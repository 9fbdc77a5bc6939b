#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace Engine {

class WorldSystem;

// What the world knows of one dynamic component type: whether it is a behaviour, and the
// systems that manage it in the order they were added.
struct ComponentKind {
    const std::type_info* Type = nullptr;
    bool IsBehaviour = false;
    std::vector<WorldSystem*> Systems;
    std::size_t SystemsChecked = 0;  // how many of the world's systems it has been matched against
};

}  // namespace Engine
