/*
 * Funnels the overloads into one test: a component yields its scene object, that yields its layer,
 * and the layer becomes a mask to intersect.
 */
#include "game/core/LayerMaskExtensions.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Varidezeroz::Assistance {

bool LayerMaskExtensions::Contains(Engine::LayerMask mask, int layer) {
    return Contains(mask, Engine::LayerMask::FromLayer(layer));
}

bool LayerMaskExtensions::Contains(Engine::LayerMask mask, const Engine::SceneObject& sceneObject) {
    return Contains(mask, sceneObject.Layer());
}

bool LayerMaskExtensions::Contains(Engine::LayerMask mask, const Engine::Component& component) {
    return Contains(mask, component.GetSceneObject());
}

// One shared layer is enough, not the whole of other: masks 6 and 3 share 2 and match. An empty
// mask on either side gives false.
bool LayerMaskExtensions::Contains(Engine::LayerMask mask, Engine::LayerMask other) {
    return (mask.Value & other.Value) > 0;
}

}  // namespace Varidezeroz::Assistance
