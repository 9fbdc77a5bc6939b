#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/UiVertex.h"

#include <vector>

namespace Engine {

class Graphic;

// A component beside a graphic that rewrites the graphic's triangles each time they are
// rebuilt: enabled effects run in component order, after the graphic built them and
// before they are drawn. An effect marks the graphic dirty when it is switched on or off
// and, through SetGraphicDirty, when its settings change.
class BaseMeshEffect : public Behaviour {
public:
    // The triangle list in the graphic's canvas units (see Graphic); the effect may add,
    // remove and rewrite vertices, keeping a multiple of three.
    virtual void ModifyMesh(std::vector<UiVertex>& vertices) = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    BaseMeshEffect() = default;

    // The graphic on the same object, or null.
    Engine::Graphic* Graphic() const;
    void SetGraphicDirty() const;
};

}  // namespace Engine
