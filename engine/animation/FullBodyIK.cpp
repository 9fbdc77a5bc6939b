/*
 * Turns one part towards a target after the frame's animation. The part is looked up at start and
 * again when its path changes later, and LateUpdate works from that stored reference.
 */
#include "engine/animation/FullBodyIK.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <utility>

namespace Engine {

namespace {
constexpr float MIN_DISTANCE = 1e-5f;
}

void FullBodyIK::SetAimPart(std::string path) {
    aimPart = std::move(path);
    if (HasStarted()) FindPart();
}

void FullBodyIK::SetAimAxis(const Vector3& value) {
    if (value.Magnitude() < MIN_DISTANCE) {
        GetWorld().Log().Error("Refused a zero aim axis for " + Describe(), this, Describe());
        return;
    }
    aimAxis = value;
}

void FullBodyIK::FindPart() { part = aimPart.empty() ? &GetTransform() : GetTransform().Find(aimPart); }

void FullBodyIK::Start() { FindPart(); }

void FullBodyIK::LateUpdate() {
    Transform* aimed = part.TryGet();
    Transform* goal = target.TryGet();
    if (!aimed || !goal) return;
    const Vector3 toTarget = goal->Position() - aimed->Position();
    // With the two positions practically equal there is no direction to aim along, so the part
    // keeps its rotation.
    if (toTarget.Magnitude() < MIN_DISTANCE) return;
    const Quaternion rotation = aimed->Rotation();
    // rotation * aimAxis is where the axis points in world space now; the correcting turn is also
    // in world space, so it multiplies from the left.
    aimed->SetRotation(Quaternion::FromToRotation(rotation * aimAxis, toTarget) * rotation);
}

void FullBodyIK::Reflect(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("aimPart", aimPart);
    v.Field("aimAxis", aimAxis);
}

}  // namespace Engine
