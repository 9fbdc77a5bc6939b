#pragma once

#include "engine/core/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

#include <cstddef>
#include <deque>

namespace Engine {

// A ribbon behind a moving object: while emitting it records the object's world
// position each frame it has moved at least MinVertexDistance, and forgets points
// older than Time seconds of game time. Colour and width run from the newest point
// (0) to the oldest (1).
class TrailRenderer : public Renderer {
public:
    Gradient ColorGradient;
    float Time = 5.0f;
    float StartWidth = 1.0f;
    float EndWidth = 1.0f;
    float MinVertexDistance = 0.1f;
    bool Emitting = true;

    // Forgets every recorded point, so a moved object does not draw a streak to its
    // old place.
    void Clear() { points.clear(); }
    std::size_t PositionCount() const { return points.size(); }
    // Oldest first.
    Vector3 GetPosition(std::size_t index) const { return points.at(index).Position; }

    void LateUpdate() override;
    void Reflect(FieldVisitor& v) override;

private:
    struct Point {
        Vector3 Position;
        double RecordedAt;
    };
    std::deque<Point> points;
};

}  // namespace Engine
