/*
 * Marks the vertices of the component's graphic dirty when the effect is enabled or disabled;
 * without a graphic nothing happens.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void BaseMeshEffect::OnEnable() { SetGraphicDirty(); }

void BaseMeshEffect::OnDisable() { SetGraphicDirty(); }

// The type is written Engine::Graphic because this method's name hides it inside the class.
Graphic* BaseMeshEffect::Graphic() const { return GetComponent<Engine::Graphic>().TryGet(); }

void BaseMeshEffect::SetGraphicDirty() const {
    if (Engine::Graphic* graphic = Graphic()) graphic->SetVerticesDirty();
}

}  // namespace Engine
