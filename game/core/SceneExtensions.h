#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <vector>

namespace Varidezeroz::Core {

// Lookups over one scene.
class SceneExtensions {
public:
    // First component of type T: each root in order, the root itself and then
    // its active descendants depth-first.
    template <class T>
    static Engine::Ref<T> FindObjectOfType(const Engine::Scene& scene) {
        for (Engine::SceneObject* root : scene.Roots()) {
            if (Engine::Ref<T> own = root->GetComponent<T>()) return own;
            for (Engine::Transform* child : root->GetTransform().Children())
                if (Engine::Ref<T> found = child->GetSceneObject().GetComponentInChildren<T>(false)) return found;
        }
        return {};
    }

    // The roots in order, then for each root its active hierarchy depth-first,
    // root first; each root therefore appears twice.
    static void GetAllSceneObjects(const Engine::Scene& scene, std::vector<Engine::Ref<Engine::SceneObject>>& list);
    static std::vector<Engine::Ref<Engine::SceneObject>> GetAllSceneObjects(const Engine::Scene& scene);
};

}  // namespace Varidezeroz::Core
