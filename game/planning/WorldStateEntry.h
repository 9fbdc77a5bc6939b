#pragma once

#include "game/planning/WorldState.h"

#include <string>
#include <vector>

namespace Engine {
class FieldVisitor;
}

namespace Varidezeroz::Experimental {

// One named boolean as content writes it: {"Key": "HAS_TOOL", "Value": true}.
struct WorldStateEntry {
    std::string Key;
    bool Value = true;

    void Reflect(Engine::FieldVisitor& visitor);

    static WorldState ToState(const std::vector<WorldStateEntry>& entries);
};

}  // namespace Varidezeroz::Experimental
