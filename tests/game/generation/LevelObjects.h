#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/level/LevelInfo.h"

#include <vector>

namespace GenerationTesting {

// The level objects the world holds: every root of a loaded scene with a LevelInfo.
inline std::vector<Engine::Ref<LevelInfo>> LevelObjects(Engine::World& world) {
    std::vector<Engine::Ref<LevelInfo>> found;
    for (Engine::Scene* scene : world.LoadedScenes())
        for (Engine::SceneObject* root : scene->Roots())
            if (const Engine::Ref<LevelInfo> info = root->GetComponent<LevelInfo>()) found.push_back(info);
    return found;
}

}  // namespace GenerationTesting
