#include "engine/render/CameraRig.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <cmath>

ENGINE_REGISTER_TYPE(Engine::CameraRig);

namespace Engine {

void CameraRig::OnEnable() { snap = true; }

void CameraRig::LateUpdate() {
    const Transform* target = Target.TryGet();
    if (!target) return;
    Transform& self = GetTransform();
    const Vector3 goal = target->Position() + Offset;
    if (snap || Smoothing <= 0) {
        self.SetPosition(goal);
    } else {
        // Exponential easing: the same path whatever the frame rate.
        const float share = 1.0f - std::exp(-GetWorld().Time().DeltaTime() / Smoothing);
        self.SetPosition(Vector3::LerpUnclamped(self.Position(), goal, share));
    }
    snap = false;
    if (LookAtTarget) self.LookAt(target->Position());
}

void CameraRig::Reflect(FieldVisitor& v) {
    v.Field("Target", Target);
    v.Field("Offset", Offset);
    v.Field("Smoothing", Smoothing);
    v.Field("LookAtTarget", LookAtTarget);
}

}  // namespace Engine
