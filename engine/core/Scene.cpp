#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Engine {

std::vector<Ref<SceneObject>> Scene::GetRootObjects() const {
    std::vector<Ref<SceneObject>> result;
    result.reserve(roots.size());
    for (SceneObject* root : roots) result.emplace_back(root);
    return result;
}

void Scene::RemoveRoot(SceneObject* object) { std::erase(roots, object); }

}  // namespace Engine
