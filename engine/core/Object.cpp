#include "engine/core/Object.h"

namespace Engine {

namespace {
int nextInstanceId = 1;
}

Object::Object() : life(std::make_shared<ObjectLife>()), instanceId(nextInstanceId++) {}

Object::~Object() { life->Alive = false; }

void Object::MarkDestroyed() {
    if (!life->Alive) return;
    // Only a handle reads the last path; without one, describing (paths, demangled type names) is wasted.
    if (life.use_count() > 1) life->LastKnownPath = Describe();
    life->Alive = false;
}

}  // namespace Engine
