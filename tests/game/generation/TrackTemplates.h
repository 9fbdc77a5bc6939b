#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/core/World.h"
#include "game/generation/DoublePointInterval.h"
#include "game/level/LevelManager.h"

#include <string>

namespace GenerationTesting {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;

// A track piece template: "Beginning" at its root, "Ending" `length` further along +Z.
inline Ref<SceneObject> MakePiece(Engine::World& world, const std::string& name, float length,
                                  Vector3 position = Vector3::Zero()) {
    Ref<SceneObject> piece = world.CreateTemplate(name);
    piece->GetTransform().SetPosition(position);
    world.CreateObject(Varidezeroz::Core::DoublePointInterval::DEFAULT_BEGINNING_POINT_NAME, &piece->GetTransform());
    Ref<SceneObject> ending =
        world.CreateObject(Varidezeroz::Core::DoublePointInterval::DEFAULT_ENDING_POINT_NAME, &piece->GetTransform());
    ending->GetTransform().SetLocalPosition({0, 0, length});
    return piece;
}

// The level state machine that generators read the current level number from. Its
// first frame raises OnLevelInit.
inline Ref<LevelManager> AddLevelManager(Engine::World& world) {
    return world.CreateObject("Level")->AddComponent<LevelManager>();
}

inline Vector3 EndingOf(const SceneObject& piece) {
    return piece.GetTransform().Find(Varidezeroz::Core::DoublePointInterval::DEFAULT_ENDING_POINT_NAME)->Position();
}

}  // namespace GenerationTesting
