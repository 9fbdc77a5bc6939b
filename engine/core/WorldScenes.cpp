#include "engine/core/World.h"

#include "engine/core/Transform.h"
#include "engine/core/WorldInternals.h"

#include <stdexcept>

namespace Engine {

SceneObject& World::Own(std::unique_ptr<SceneObject> object) {
    object->worldSlot = in->objects.size();
    in->objects.push_back(std::move(object));
    return *in->objects.back();
}

Ref<SceneObject> World::CreateObject(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->GetSceneObject().GetScene() : ActiveScene();
    SceneObject& created = Own(std::unique_ptr<SceneObject>(new SceneObject(*this, scene, std::move(name))));
    auto transform = std::make_unique<Transform>();
    created.transform = transform.get();
    // Linked before it is attached, so the transform joins knowing whether its parent is active.
    if (parent) {
        created.transform->LinkToParent(*parent);
    } else {
        scene.AddRoot(&created);
    }
    created.Attach(std::move(transform));
    return Ref<SceneObject>(&created);
}

void World::SurviveSceneChange(SceneObject& object) {
    if (object.GetTransform().Parent()) {
        in->log.Warning("Only root objects can survive scene changes", &object, object.Path());
        return;
    }
    object.survivesSceneChange = true;
    Scene& surviving = *in->scenes.back();
    if (object.scene == &surviving) return;
    object.scene->RemoveRoot(&object);
    surviving.AddRoot(&object);
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree) o->scene = &surviving;
}

Scene& World::ActiveScene() { return *in->scenes[in->activeScene]; }

Scene& World::CreateScene(std::string name) {
    auto& scenes = in->scenes;
    scenes.insert(scenes.end() - 1, std::make_unique<Scene>(std::move(name)));
    return *scenes[scenes.size() - 2];
}

void World::SetActiveScene(Scene& scene) {
    for (std::size_t i = 0; i + 1 < in->scenes.size(); ++i)
        if (in->scenes[i].get() == &scene) in->activeScene = i;
}

void World::UnloadScene(Scene& scene) {
    auto& scenes = in->scenes;
    if (&scene == scenes.back().get()) throw std::logic_error("The scene of surviving objects cannot be unloaded");
    auto loaded = [&] {
        return std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    };
    if (loaded() == scenes.end()) return;  // already unloaded, by a hook of the unload under way
    FreeHold hold(*this);
    // Destroy hooks may make new objects in the scene; they go with it. Roots whose destruction
    // is under way further up (a destroy hook unloading its own scene) leave the scene as it ends.
    for (bool destroying = true; destroying;) {
        destroying = false;
        const std::vector<SceneObject*> roots = scene.Roots();
        for (SceneObject* root : roots)
            if (!root->transform->beingDestroyed) {
                DestroyNow(*root);
                destroying = true;
            }
    }
    auto it = loaded();
    if (it == scenes.end()) return;  // a destroy hook unloaded it meanwhile
    // Objects keep a pointer to their scene until they are freed, so the scene is
    // dropped only once nothing of it remains.
    const bool wasActive = static_cast<std::size_t>(it - scenes.begin()) == in->activeScene;
    in->retiredScenes.push_back(std::move(*it));
    scenes.erase(it);
    if (scenes.size() == 1) scenes.insert(scenes.begin(), std::make_unique<Scene>("Main"));
    if (wasActive || in->activeScene + 1 >= scenes.size()) in->activeScene = 0;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> result;
    for (const auto& scene : in->scenes) result.push_back(scene.get());
    return result;
}

void World::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const {
    out.push_back(&root);
    for (std::size_t i = out.size() - 1; i < out.size(); ++i)
        for (Transform* child : out[i]->transform->Children()) out.push_back(&child->GetSceneObject());
}

Component* World::FindComponent(bool (*matches)(const Component&), bool includeInactive) const {
    for (const auto& scene : in->scenes)
        for (SceneObject* root : scene->Roots())
            if (Component* found = root->FindInChildren(matches, includeInactive)) return found;
    return nullptr;
}

void World::CollectComponents(bool (*matches)(const Component&), bool includeInactive,
                              std::vector<Component*>& found) const {
    for (const auto& scene : in->scenes)
        for (SceneObject* root : scene->Roots()) root->CollectInChildren(matches, includeInactive, found);
}

}  // namespace Engine
