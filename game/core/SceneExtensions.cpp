/*
 * Collects a scene's objects by walking child transforms recursively from each root; the returning
 * overload fills a new list through the other one.
 */
#include "game/core/SceneExtensions.h"

namespace Varidezeroz::Core {

namespace {
// The object itself is appended without an active check; an inactive child is skipped with its
// whole subtree.
void AppendActiveHierarchy(Engine::SceneObject& object, std::vector<Engine::Ref<Engine::SceneObject>>& list) {
    list.emplace_back(&object);
    for (Engine::Transform* child : object.GetTransform().Children())
        if (child->GetSceneObject().ActiveInHierarchy()) AppendActiveHierarchy(child->GetSceneObject(), list);
}
}  // namespace

void SceneExtensions::GetAllSceneObjects(const Engine::Scene& scene,
                                         std::vector<Engine::Ref<Engine::SceneObject>>& list) {
    // Earlier contents of the caller's list are dropped.
    list.clear();
    for (Engine::SceneObject* root : scene.Roots()) list.emplace_back(root);
    for (Engine::SceneObject* root : scene.Roots()) AppendActiveHierarchy(*root, list);
}

std::vector<Engine::Ref<Engine::SceneObject>> SceneExtensions::GetAllSceneObjects(const Engine::Scene& scene) {
    std::vector<Engine::Ref<Engine::SceneObject>> list;
    GetAllSceneObjects(scene, list);
    return list;
}

}  // namespace Varidezeroz::Core
