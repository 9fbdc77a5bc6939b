/*
 * Holds the rope's settings and passes each accepted change to the physics system, which does the
 * simulating. Setters store the value first and then call Changed, so the system finds the new
 * value on the rope. While no system is set, changes are only stored and Points returns an empty
 * list.
 */
#include "engine/physics/Rope.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

void Rope::SetBody(const Ref<RigidBody>& value) {
    body = value;
    Changed();
}

void Rope::SetAnchor(const Ref<Transform>& value) {
    anchor = value;
    Changed();
}

Vector3 Rope::AnchorPosition() const {
    if (const Transform* from = anchor.TryGet()) return from->Position();
    return GetTransform().Position();
}

void Rope::SetLength(float value) {
    if (!AcceptFinite("length", value)) return;
    // The finite check has to come first: std::max with NaN as its first argument returns NaN, so
    // the minimum would not catch it.
    length = std::max(value, MIN_LENGTH);
    Changed();
}

void Rope::SetSegments(int value) {
    // Out-of-range counts are pulled in, not refused: 0 becomes 1 and 100 becomes 64.
    segments = std::clamp(value, 1, MAX_SEGMENTS);
    Changed();
}

void Rope::SetSegmentMass(float value) {
    if (!AcceptFinite("segment mass", value)) return;
    segmentMass = std::max(value, MIN_SEGMENT_MASS);
    Changed();
}

bool Rope::IsAttached() const { return !cut && body.TryGet() != nullptr; }

void Rope::Cut() {
    if (cut) return;
    // Set before the system is told, so IsAttached is already false during that call.
    cut = true;
    if (system) system->RopeCut(*this);
}

std::vector<Vector3> Rope::Points() const {
    std::vector<Vector3> points;
    if (system) system->RopePoints(*this, points);
    return points;
}

void Rope::Reflect(FieldVisitor& v) {
    v.Field("anchor", anchor);
    v.Field("body", body);
    v.Field("length", length);
    v.Field("segments", segments);
    v.Field("segmentMass", segmentMass);
}

bool Rope::AcceptFinite(const char* field, float value) const {
    if (std::isfinite(value)) return true;
    GetWorld().Log().Error(std::string("Refused a ") + field + " that is not finite for " + Describe(), this,
                           Describe());
    return false;
}

void Rope::Changed() {
    if (system) system->RopeChanged(*this);
}

}  // namespace Engine
