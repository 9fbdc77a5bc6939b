#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {
class FieldVisitor;
}

namespace Varidezeroz::Core {

// A template that must be used at position From and then every Repeat positions
// (only at From when Repeat is 0).
struct SpecialPiece {
    Engine::Ref<Engine::SceneObject> Template;
    int From = 0;
    int Repeat = 0;

    bool AppliesTo(int position) const;
    void Reflect(Engine::FieldVisitor& visitor);
};

}  // namespace Varidezeroz::Core
