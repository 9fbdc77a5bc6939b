// Steps a headless engine world in which a box falls under gravity; exits 0 when it fell and
// the engine's types were registered by name.
#include "engine/EngineTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/PlatformSystems.h"

#include <iostream>

int main() {
    // The loop below looks types up in the process-wide registry by name, so registration has to
    // run before it.
    Engine::RegisterEngineTypes();
    for (const char* name : {"RigidBody", "Camera", "Canvas", "AudioSource"}) {
        if (!Engine::TypeRegistry::Instance().Find(name)) {
            std::cerr << "type " << name << " is not registered\n";
            return 1;
        }
    }
    Engine::World world;
    Engine::PlatformSystems::Install(world);
    const Engine::Ref<Engine::SceneObject> box = world.CreateObject("Box");
    box->AddComponent<Engine::BoxCollider>();
    box->AddComponent<Engine::RigidBody>();
    const float startHeight = box->GetTransform().Position().y;
    // Sixty steps of 1/60 s make one simulated second. With gravity near 9.8 a free fall covers
    // about 4.9 units in that time, well past the 1 unit demanded below.
    for (int frame = 0; frame < 60; ++frame) world.Step(1.0f / 60.0f);
    const float endHeight = box->GetTransform().Position().y;
    // Written as a negated "less than" so that a NaN height also counts as a failure; a plain
    // "greater or equal" test would let it through.
    if (!(endHeight < startHeight - 1.0f)) {
        std::cerr << "the box did not fall: from " << startHeight << " to " << endHeight << "\n";
        return 1;
    }
    std::cout << "the box fell from " << startHeight << " to " << endHeight << " in " << world.FrameCount()
              << " frames\n";
    return 0;
}
