#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <iterator>

namespace Engine {

std::vector<Ref<SceneObject>> Scene::GetRootObjects() const {
    std::vector<Ref<SceneObject>> result;
    result.reserve(roots.size());
    for (SceneObject* root : roots) result.emplace_back(root);
    return result;
}

// From the back: the objects removed most are the ones made last (shots, effects).
void Scene::RemoveRoot(SceneObject* object) {
    auto found = std::find(roots.rbegin(), roots.rend(), object);
    if (found != roots.rend()) roots.erase(std::next(found).base());
}

}  // namespace Engine
