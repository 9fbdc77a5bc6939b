/*
 * Keeps a trail's points up to date once a frame: old ones leave the front of the queue, and a new
 * one joins the back when the object has moved far enough.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

// Points are recorded after the frame's movement, so the trail ends where the object is drawn.
void TrailRenderer::LateUpdate() {
    const double now = GetWorld().Time().GameTime();
    while (!points.empty() && now - points.front().RecordedAt > Time) points.pop_front();
    // Tested after the expiry above, so a trail that has stopped emitting still shrinks away.
    if (!Emitting) return;
    const Vector3 position = GetTransform().Position();
    // Distance is from the last recorded point, so slow steps add up: at 0.04 a frame and a
    // spacing of 0.1, the third frame records.
    if (points.empty() || Vector3::Distance(points.back().Position, position) >= MinVertexDistance)
        points.push_back({position, now});
}

void TrailRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    v.Field("ColorGradient", ColorGradient);
    v.Field("Time", Time);
    v.Field("StartWidth", StartWidth);
    v.Field("EndWidth", EndWidth);
    v.Field("MinVertexDistance", MinVertexDistance);
    v.Field("Emitting", Emitting);
}

}  // namespace Engine
