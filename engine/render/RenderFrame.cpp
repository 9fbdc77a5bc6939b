/*
 * Empties the lists, drops the overlay and switches camera, shadows and sky off; sizes, matrices,
 * light and fog keep their values.
 */
#include "engine/render/RenderFrame.h"

namespace Engine {

void RenderFrame::Clear() {
    HasCamera = false;
    Shadows = false;
    Sky = false;
    ShadowCasters.clear();
    Opaque.clear();
    TransparentMeshes.clear();
    Models.clear();
    JointMatrices.clear();
    WorldVertices.clear();
    Geometries.clear();
    Transparent.clear();
    Overlay = nullptr;
}

}  // namespace Engine
