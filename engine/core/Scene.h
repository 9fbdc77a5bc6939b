/*
 * Keeps a scene's name and the ordered list of its root objects, held as plain pointers that it
 * does not delete.
 */
#pragma once

#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace Engine {

class SceneObject;

// A loaded scene: a name and its root objects in order.
class Scene {
public:
    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
    const std::string& Name() const { return name; }
    // This is the live list, so adding or removing roots while looping over it invalidates the
    // loop; GetRootObjects returns a separate vector.
    const std::vector<SceneObject*>& Roots() const { return roots; }
    std::vector<Ref<SceneObject>> GetRootObjects() const;
    std::size_t RootCount() const { return roots.size(); }

private:
    friend class SceneObject;
    friend class Transform;
    friend class World;

    void AddRoot(SceneObject* object) { roots.push_back(object); }
    void RemoveRoot(SceneObject* object);

    std::string name;
    std::vector<SceneObject*> roots;
};

}  // namespace Engine
